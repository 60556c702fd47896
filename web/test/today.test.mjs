// Every report of today's code that the METAR today section shows, and every
// group of it on the screen, is read by the independent parser
// metar-taf-parser as the course's own reader reads it; that reader has found
// each report valid for its observation, so the parser's values are the
// observation's. The groups the parser drops or misreads (RE, WS, NCD, VV///,
// P99KT, RVR without a tendency, the solidi of automatic reports) are
// checked against a table of their meanings instead.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { parseMetar } from 'metar-taf-parser';
import { drive } from './harness.mjs';

function shown() {
  const run = spawnSync(join(dirname(drive), 'metar-today'), ['--json'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('\n').map((line) => JSON.parse(line));
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const amountOf = (oktas) => (oktas <= 2 ? 'FEW' : oktas <= 4 ? 'SCT' : oktas <= 7 ? 'BKN' : 'OVC');

// What each group the parser cannot read means, as the own reader must read it.
const meanings = {
  'RESHRA': (d) => d.recent.some((w) => w.descriptor === 'SH' && same(w.phenomena, ['RA']) && !w.intensity),
  'RETS': (d) => d.recent.some((w) => w.descriptor === 'TS' && w.phenomena.length === 0),
  'WS R24': (d) => same(d.windShear, ['24']) && !d.windShearAll,
  'WS ALL RWY': (d) => d.windShearAll && d.windShear.length === 0,
  'NCD': (d) => d.ncd && d.clouds.length === 0,
  '//////CB': (d) => d.cbOnly,
  '////': (d) => d.visibility === -2,
  '//': (d) => d.weatherMissing && d.weather.length === 0,
  '270P99GP99KT': (d) => d.direction === 270 && d.speedAbove && d.gustAbove && d.unit === 'KT',
  'R09/0800': (d) => d.ranges.some((r) => r.name === '09' && r.value === 800 && !r.prefix && !r.tendency),
};

// The groups section D of the facts names: the parser drops them, or reads
// them wrong.
function parserCannotRead(group) {
  const t = group.text;
  if (group.kind === 'recent weather' || group.kind === 'wind shear') return true;
  if (group.kind === 'wind') return t.includes('P99') || t.includes('P49');
  if (group.kind === 'clouds') return t === 'NCD' || t.startsWith('VV///') || t.startsWith('//////');
  if (group.kind === 'visibility') return t === '////';
  if (group.kind === 'present weather') return t === '//';
  if (group.kind === 'runway visual range') return !/[UDN]$/.test(t);
  return false;
}

function checkWind(d, m) {
  if (d.speedAbove) return;  // P99: the parser drops the whole group
  assert.equal(m.wind.unit, d.unit);
  assert.equal(m.wind.speed, d.calm ? 0 : d.speed);
  if (d.calm) return;
  if (d.variable) assert.equal(m.wind.direction, 'VRB');
  else assert.equal(m.wind.degrees, d.direction);
  assert.equal(m.wind.gust, d.gust >= 0 ? d.gust : undefined);
  assert.equal(m.wind.minVariation, d.from >= 0 ? d.from : undefined);
  assert.equal(m.wind.maxVariation, d.to >= 0 ? d.to : undefined);
}

function checkVisibility(d, m) {
  if (d.cavok || d.visibility === -2) {
    assert.equal(m.visibility?.value ?? 9999, 9999);
    return;
  }
  assert.equal(m.visibility.value, d.visibility);
  if (d.minimum >= 0) assert.deepEqual([m.visibility.min.value, m.visibility.min.direction], [d.minimum, d.minimumDirection]);
  else assert.equal(m.visibility.min, undefined);
}

function checkRunways(d, m) {
  const read = d.ranges.filter((r) => r.tendency);
  assert.equal(m.runwaysInfo.length, read.length);
  read.forEach((r, i) => {
    const p = m.runwaysInfo[i];
    assert.deepEqual([p.name, p.minRange, p.trend], [r.name, r.value, r.tendency]);
    assert.equal(p.indicator, r.prefix || undefined);
    assert.equal(p.maxRange, r.secondValue >= 0 ? r.secondValue : undefined);
  });
}

function checkWeather(read, own) {
  assert.equal(read.length, own.length);
  read.forEach((c, i) => {
    const w = own[i];
    assert.equal(c.intensity, w.vicinity ? 'VC' : w.intensity || undefined);
    assert.equal(c.descriptive, w.descriptor || undefined);
    assert.deepEqual(c.phenomenons, w.phenomena);
  });
}

function checkClouds(d, m) {
  if (d.nsc) {
    assert.deepEqual(m.clouds.map((c) => c.quantity), ['NSC']);
    return;
  }
  const read = d.clouds.filter((c) => c.amount !== '///');
  assert.equal(m.clouds.length, read.length);
  read.forEach((c, i) => {
    assert.deepEqual([m.clouds[i].quantity, m.clouds[i].height], [c.amount, c.height * 100]);
    // A type the system could not observe (///) the parser leaves out.
    assert.equal(m.clouds[i].type, c.type === '///' || !c.type ? undefined : c.type);
  });
  if (d.verticalVisibility >= 0) assert.equal(m.verticalVisibility, d.verticalVisibility * 100);
}

function checkTrend(trend, m) {
  if (trend.kind === 'NOSIG') {
    assert.equal(m.nosig, true);
    return;
  }
  assert.equal(m.trends.length, 1);
  const t = m.trends[0];
  assert.equal(t.type, trend.kind);
  assert.equal(t.raw, trend.groups.join(' '));
  const times = { FM: trend.from, TL: trend.until, AT: trend.at };
  for (const time of t.times) {
    const hhmm = times[time.type];
    assert.deepEqual([time.hour, time.minute], [Math.floor(hhmm / 100), hhmm % 100]);
  }
  assert.equal(t.times.length, Object.values(times).filter((v) => v >= 0).length);
  assert.equal(Boolean(t.cavok), trend.cavok);
  if (trend.visibility >= 0) assert.equal(t.visibility.value, trend.visibility);
  checkWeather(t.weatherConditions, trend.weather);
  assert.deepEqual(t.clouds.map((c) => [c.quantity, c.height]),
    trend.clouds.map((c) => [amountOf(c.oktas), Math.floor(c.base / 30) * 100]));
}

test('metar-taf-parser reads every report the METAR today section shows as the own reader does', () => {
  const all = shown();
  // Every topic with examples, and the twelve questions of the check.
  assert.ok(all.filter((s) => s.where.startsWith('today-check')).length === 12);
  const unread = new Set();
  for (const s of all) {
    const d = s.decoded;
    try {
      assert.ok(d.ok, d.error);
      assert.deepEqual(s.ownCheck, []);
      // What the screen shows is the report's, in its order.
      let at = 0;
      for (const g of s.shown) {
        const found = s.report.indexOf(g.text, at);
        assert.ok(found >= 0, `"${g.text}" is not in the report`);
        at = found + g.text.length;
      }
      let m;
      assert.doesNotThrow(() => { m = parseMetar(s.report); });
      assert.deepEqual([m.type, m.station, m.day, m.hour, m.minute], [d.type, d.station, d.day, d.hour, d.minute]);
      assert.equal(Boolean(m.corrected), d.corrected);
      assert.equal(Boolean(m.nil), d.nil);
      assert.equal(Boolean(m.auto), d.auto);
      if (!d.nil) {
        checkWind(d, m);
        assert.equal(Boolean(m.cavok), d.cavok);
        checkVisibility(d, m);
        checkRunways(d, m);
        if (!d.weatherMissing) checkWeather(m.weatherConditions, d.weather);
        checkClouds(d, m);
        // M00 reads as -0, the own reader's 0 below zero.
        assert.deepEqual([m.temperature + 0, m.dewPoint + 0, m.altimeter.value], [d.temperature, d.dewPoint, d.qnh]);
      }
      if (s.trend) checkTrend(s.trend, m);
      for (const g of s.shown.filter(parserCannotRead)) {
        assert.ok(meanings[g.text], `no meaning of "${g.text}" in the table`);
        assert.ok(meanings[g.text](d), `the own reader reads "${g.text}" otherwise`);
        unread.add(g.text);
      }
    } catch (e) {
      e.message = `${s.where}: ${s.report}\n${e.message}`;
      throw e;
    }
  }
  // The table is there for what the screens show, and all of it is used.
  assert.deepEqual([...unread].sort(), Object.keys(meanings).sort());
  console.log(`${all.length} reports read; the own table read ${[...unread].join(', ')}`);
});
