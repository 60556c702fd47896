// A learning platform for the browser tests, as a school's would run a
// package: scorm-again's run-time of either SCORM version (strict, its
// default) on the platform's page, the package's launch page in a frame,
// every call the page makes logged with its result, and every commit sent to
// the platform's server, which keeps it and can be told to refuse it. A next
// launch is given what the platform kept, as a platform gives it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { root, scormZips, virtualClockFiles } from './harness.mjs';
import { readZip } from './zip.mjs';

const dist = join(root, 'web', 'test', 'node_modules', 'scorm-again', 'dist');

export const VERSIONS = {
  '1.2': {
    runtime: 'scorm12.js', api: 'Scorm12API', global: 'API',
    calls: ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError'],
    initialize: 'LMSInitialize', finish: 'LMSFinish', set: 'LMSSetValue', commit: 'LMSCommit', get: 'LMSGetValue',
    status: 'cmi.core.lesson_status', raw: 'cmi.core.score.raw', sessionTime: 'cmi.core.session_time',
  },
  '2004': {
    runtime: 'scorm2004.js', api: 'Scorm2004API', global: 'API_1484_11',
    calls: ['Initialize', 'Terminate', 'GetValue', 'SetValue', 'Commit', 'GetLastError'],
    initialize: 'Initialize', finish: 'Terminate', set: 'SetValue', commit: 'Commit', get: 'GetValue',
    status: 'cmi.completion_status', raw: 'cmi.score.raw', sessionTime: 'cmi.session_time',
  },
};

// The package as built: its files, and the mastery score its manifest asks for.
export function readPackage(version) {
  const zip = readZip(readFileSync(scormZips[version]));
  const manifest = zip.get('imsmanifest.xml').toString('utf8');
  const mastery = version === '1.2'
    ? /<adlcp:masteryscore>([^<]*)</.exec(manifest)
    : /<imsss:minNormalizedMeasure>([^<]*)</.exec(manifest);
  assert.ok(mastery, 'the manifest gives no mastery score');
  return { zip, manifest, mastery: mastery[1] };
}

// What the platform hands a launch, from what it kept of the last session:
// the same attempt resumed after an exit with "suspend" (or merely continued
// after another exit), or a new attempt with nothing in it.
export function nextLaunch(version, kept, { mastery, newAttempt = false, mode = 'normal' } = {}) {
  const fresh = !kept || newAttempt;
  if (version === '1.2') {
    const student_data = { mastery_score: mastery };
    if (fresh) return { core: { entry: 'ab-initio', lesson_mode: mode }, student_data };
    const { core } = kept;
    return {
      core: { entry: core.exit === 'suspend' ? 'resume' : '', lesson_mode: mode, lesson_status: core.lesson_status,
              lesson_location: core.lesson_location, score: { raw: core.score.raw } },
      suspend_data: kept.suspend_data, interactions: kept.interactions, student_data,
    };
  }
  if (fresh) return { entry: 'ab-initio', mode, scaled_passing_score: mastery };
  return {
    entry: kept.exit === 'suspend' ? 'resume' : '', mode, completion_status: kept.completion_status,
    success_status: kept.success_status, location: kept.location, suspend_data: kept.suspend_data,
    interactions: kept.interactions, score: { raw: kept.score.raw, scaled: kept.score.scaled }, scaled_passing_score: mastery,
  };
}

// The platform's page for one launch: data is what it hands the run-time.
function lmsPage(version, data) {
  const v = VERSIONS[version];
  return `<!doctype html>
<html><head><meta charset="utf-8"><title>LMS</title><link rel="icon" href="data:,">
<script src="/lms/${v.runtime}"></script>
<script>
  const api = new ${v.api}({ logLevel: 5, lmsCommitUrl: '/lms/commit' });
  api.loadFromJSON(${JSON.stringify(data)});
  window.lmsLog = [];
  for (const call of ${JSON.stringify(v.calls)}) {
    const f = api[call].bind(api);
    api[call] = (...args) => {
      const result = f(...args);
      lmsLog.push([call, ...args, result]);
      return result;
    };
  }
  window.${v.global} = api;
</script></head>
<body style="margin:0"><iframe id="sco" src="/package/index.html"
  style="position:fixed;inset:0;width:100%;height:100%;border:0"></iframe></body></html>`;
}

// The platform: a server for its page, the run-time and the package (on the
// virtual clock), and what it was sent. refuse(n) makes the next n commits fail.
export class Platform {
  constructor(version, pkg) {
    this.version = version;
    this.v = VERSIONS[version];
    this.pkg = pkg;
    this.commits = [];
    this.refusals = 0;
    this.files = { '/lms/index.html': Buffer.from(lmsPage(version, {})), [`/lms/${this.v.runtime}`]: readFileSync(join(dist, this.v.runtime)) };
    for (const [name, data] of pkg.zip) this.files[`/package/${name}`] = data;
    for (const [name, data] of Object.entries(virtualClockFiles())) this.files[`/package${name}`] = data;
    this.files['/lms/commit'] = async (request) => {
      let body = '';
      for await (const chunk of request) body += chunk;
      this.commits.push(JSON.parse(body));
      if (this.refusals > 0) {
        --this.refusals;
        return { status: 500, body: '{"result":false,"errorCode":101}' };
      }
      return { status: 200, body: '{"result":true,"errorCode":0}' };
    };
  }

  refuse(n) { this.refusals = n; }

  // What the platform holds now: the cmi of the last commit it took.
  kept() {
    const last = this.commits[this.commits.length - 1];
    return last ? last.cmi : null;
  }

  // Opens the platform's page for a launch handed data (nextLaunch).
  async launch(context, origin, data) {
    this.files['/lms/index.html'] = Buffer.from(lmsPage(this.version, data));
    const page = await context.newPage();
    await page.goto(`${origin}/lms/`);
    const frame = page.frame({ url: /\/package\/index\.html$/ });
    return { page, frame };
  }
}

// The SCO's calls of one name, as [arguments..., result].
export async function calls(page, name) {
  return (await page.evaluate(() => window.lmsLog)).filter((c) => c[0] === name).map((c) => c.slice(1));
}

// Values the SCO set for an element, in order.
export async function setValues(page, version, element) {
  return (await calls(page, VERSIONS[version].set)).filter((c) => c[0] === element).map((c) => c[1]);
}

// Validates a package's manifest with xmllint against the schema files the
// manifest names (xsi:schemaLocation), which must be in the package; mutate
// changes the manifest first. Returns xmllint's status and its messages.
export function validateManifest(pkg, mutate = (m) => m) {
  const dir = mkdtempSync(join(tmpdir(), 'metar-scorm-schema-'));
  try {
    const at = /xsi:schemaLocation="([^"]*)"/.exec(pkg.manifest);
    assert.ok(at, 'the manifest names no schema files');
    const words = at[1].trim().split(/\s+/);
    assert.equal(words.length % 2, 0);
    let imports = '';
    for (let i = 0; i < words.length; i += 2) {
      assert.ok(pkg.zip.has(words[i + 1]), `${words[i + 1]} is not in the package`);
      imports += `  <xsd:import namespace="${words[i]}" schemaLocation="${words[i + 1]}"/>\n`;
    }
    for (const [name, data] of pkg.zip) {
      if (/\.(xsd|dtd)$/.test(name)) writeFileSync(join(dir, name), data);
    }
    // One schema that takes in all the others, so that every extension
    // element and attribute is checked, not only the content package's own.
    writeFileSync(join(dir, 'all.xsd'),
      `<?xml version="1.0"?>\n<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">\n${imports}</xsd:schema>\n`);
    writeFileSync(join(dir, 'imsmanifest.xml'), mutate(pkg.manifest));
    const run = spawnSync('xmllint', ['--noout', '--nonet', '--schema', 'all.xsd', 'imsmanifest.xml'],
      { cwd: dir, encoding: 'utf8' });
    assert.equal(run.error, undefined, 'xmllint cannot be run (scripts/install-deps installs it)');
    return { status: run.status, messages: run.stdout + run.stderr };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
