// The SCORM 2004 (4th edition) package in a learning platform (scorm-package.mjs).
import { testPackage } from './scorm-package.mjs';

testPackage('2004');
