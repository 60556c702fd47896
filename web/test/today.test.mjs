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
  'RESHRA': (d) => d.weather.recent.some((w) => w.descriptor === 'SH' && same(w.phenomena, ['RA']) && !w.intensity),
  'RETS': (d) => d.weather.recent.some((w) => w.descriptor === 'TS' && w.phenomena.length === 0),
  'WS R24': (d) => same(d.windShear.runways, ['24']) && !d.windShear.all,
  'WS ALL RWY': (d) => d.windShear.all && d.windShear.runways.length === 0,
  'NCD': (d) => d.clouds.ncd && d.clouds.layers.length === 0,
  '//////CB': (d) => d.clouds.cbOnly,
  '////': (d) => d.visibility.value === -2,
  '//': (d) => d.weather.missing && d.weather.now.length === 0,
  '270P99GP99KT': (d) => d.wind.direction === 270 && d.wind.above && d.wind.unit === 'KT',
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

const orUndefined = (v) => (v >= 0 ? v : undefined);

function checkWind(w, m) {
  if (w.above) return;  // P99: the parser drops the whole group
  assert.equal(m.wind.unit, w.unit);
  assert.equal(m.wind.speed, w.calm ? 0 : w.speed);
  if (w.calm) return;
  if (w.variable) assert.equal(m.wind.direction, 'VRB');
  else assert.equal(m.wind.degrees, w.direction);
  assert.equal(m.wind.gust, orUndefined(w.gust));
  assert.equal(m.wind.minVariation, orUndefined(w.from));
  assert.equal(m.wind.maxVariation, orUndefined(w.to));
}

function checkVisibility(v, m) {
  if (v.cavok || v.value === -2) {
    assert.equal(m.visibility?.value ?? 9999, 9999);
    return;
  }
  assert.equal(m.visibility.value, v.value);
  if (v.minimum >= 0) assert.deepEqual([m.visibility.min.value, m.visibility.min.direction], [v.minimum, v.minimumDirection]);
  else assert.equal(m.visibility.min, undefined);
}

function checkRunways(ranges, m) {
  const read = ranges.filter((r) => r.tendency);
  assert.equal(m.runwaysInfo.length, read.length);
  read.forEach((r, i) => {
    const p = m.runwaysInfo[i];
    assert.deepEqual([p.name, p.minRange, p.trend], [r.name, r.value, r.tendency]);
    assert.equal(p.indicator, r.prefix || undefined);
    assert.equal(p.maxRange, orUndefined(r.secondValue));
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

function checkClouds(clouds, m) {
  if (clouds.nsc) {
    assert.deepEqual(m.clouds.map((c) => c.quantity), ['NSC']);
    return;
  }
  const read = clouds.layers.filter(([amount]) => amount !== '///');
  assert.equal(m.clouds.length, read.length);
  read.forEach(([amount, height, type], i) => {
    assert.deepEqual([m.clouds[i].quantity, m.clouds[i].height], [amount, height * 100]);
    // A type the system could not observe (///) the parser leaves out.
    assert.equal(m.clouds[i].type, type === '///' || !type ? undefined : type);
  });
  if (clouds.verticalVisibility >= 0) assert.equal(m.verticalVisibility, clouds.verticalVisibility * 100);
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
      const h = d.heading;
      assert.deepEqual([m.type, m.station, m.day, m.hour, m.minute], [h.type, h.station, ...d.time]);
      assert.deepEqual([Boolean(m.corrected), Boolean(m.nil), Boolean(m.auto)], [h.corrected, h.nil, h.auto]);
      if (!h.nil) {
        checkWind(d.wind, m);
        assert.equal(Boolean(m.cavok), d.visibility.cavok);
        checkVisibility(d.visibility, m);
        checkRunways(d.ranges, m);
        if (!d.weather.missing) checkWeather(m.weatherConditions, d.weather.now);
        checkClouds(d.clouds, m);
        // M00 reads as -0, the own reader's 0 below zero.
        assert.deepEqual([m.temperature + 0, m.dewPoint + 0, m.altimeter.value], [...d.temperatures, d.qnh]);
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
