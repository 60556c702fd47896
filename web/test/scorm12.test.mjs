// The SCORM 1.2 package in a learning platform (scorm-package.mjs).
import { testPackage } from './scorm-package.mjs';

testPackage('1.2');
