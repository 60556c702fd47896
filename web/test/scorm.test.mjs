// The SCORM 1.2 package for learning platforms: its manifest follows the
// packaging rules and lists the web edition's files as they are deployed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, root, scormZip, webDir } from './harness.mjs';
import { readZip } from './zip.mjs';

const TITLE = 'METAR – Aviation routine weather report';
const version = /^project\(metar_course VERSION ([0-9.]+)/m.exec(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'))[1];
test('the SCORM 1.2 package', async (t) => {
  const zip = readZip(readFileSync(scormZip));
  const context = await launch(t);

  await t.test('the manifest follows the SCORM 1.2 packaging rules', async () => {
    assert.ok(zip.has('imsmanifest.xml'), 'no imsmanifest.xml at the root');
    const page = await context.newPage();
    const m = await page.evaluate((xml) => {
      const CP = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
      const ADLCP = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
      const MD = 'http://www.imsglobal.org/xsd/imsmd_rootv1p2p1';
      const doc = new DOMParser().parseFromString(xml, 'application/xml');
      const error = doc.getElementsByTagName('parsererror')[0];
      if (error) return { error: error.textContent };
      const cp = (el, name) => Array.from(el.children).filter((c) => c.namespaceURI === CP && c.localName === name);
      const one = (el, name) => cp(el, name)[0];
      const text = (el) => (el ? el.textContent.trim() : null);
      const md = (path) => {
        let el = doc.getElementsByTagNameNS(MD, 'lom')[0];
        for (const name of path) el = el && Array.from(el.children).find((c) => c.namespaceURI === MD && c.localName === name);
        return text(el);
      };
      const root = doc.documentElement;
      const metadata = one(root, 'metadata');
      const organizations = one(root, 'organizations');
      const organization = cp(organizations, 'organization');
      const item = organization[0] && cp(organization[0], 'item');
      const resources = cp(one(root, 'resources'), 'resource');
      const ids = Array.from(doc.querySelectorAll('[identifier]')).map((e) => e.getAttribute('identifier'));
      return {
        root: `${root.namespaceURI} ${root.localName}`,
        identifier: root.getAttribute('identifier'),
        uniqueIds: new Set(ids).size === ids.length,
        schema: text(one(metadata, 'schema')),
        schemaversion: text(one(metadata, 'schemaversion')),
        title: md(['general', 'title', 'langstring']),
        language: md(['general', 'language']),
        description: md(['general', 'description', 'langstring']),
        version: md(['lifecycle', 'version', 'langstring']),
        defaultOrganization: organizations.getAttribute('default'),
        organizations: organization.map((o) => ({ identifier: o.getAttribute('identifier'), title: text(one(o, 'title')) })),
        items: (item || []).map((i) => ({ ref: i.getAttribute('identifierref'), title: text(one(i, 'title')) })),
        resources: resources.map((r) => ({
          identifier: r.getAttribute('identifier'),
          type: r.getAttribute('type'),
          scormtype: r.getAttributeNS(ADLCP, 'scormtype'),
          href: r.getAttribute('href'),
          files: cp(r, 'file').map((f) => f.getAttribute('href')),
        })),
      };
    }, zip.get('imsmanifest.xml').toString('utf8'));
    await page.close();
    assert.equal(m.error, undefined);
    assert.equal(m.root, 'http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest');
    assert.ok(m.identifier);
    assert.ok(m.uniqueIds, 'identifiers repeat');
    assert.equal(m.schema, 'ADL SCORM');
    assert.equal(m.schemaversion, '1.2');
    assert.equal(m.title, TITLE);
    assert.equal(m.language, 'en');
    assert.ok(m.description && m.description.length > 20, m.description);
    assert.equal(m.version, version);
    assert.equal(m.organizations.length, 1);
    assert.equal(m.defaultOrganization, m.organizations[0].identifier);
    assert.equal(m.organizations[0].title, TITLE);
    assert.equal(m.items.length, 1);
    assert.equal(m.items[0].title, TITLE);
    assert.equal(m.resources.length, 1);
    const [sco] = m.resources;
    assert.equal(m.items[0].ref, sco.identifier);
    assert.equal(sco.type, 'webcontent');
    assert.equal(sco.scormtype, 'sco');
    assert.equal(sco.href, 'index.html');
    // Every file of the package is listed, and every listed file is there.
    assert.deepEqual([...sco.files].sort(), [...zip.keys()].filter((n) => n !== 'imsmanifest.xml').sort());
    // The web edition as it is deployed, nothing changed.
    for (const name of sco.files) assert.ok(zip.get(name).equals(readFileSync(join(webDir, name))), name);
  });
});
