// The independent parser metar-taf-parser reads 10,000 generated reports of
// today's code without an error and with the observation's values for every
// group it reads. The groups it drops or misreads (RE, WS, NCD, VV///,
// P99KT, RVR without a tendency) are read by the course's own reader, whose
// verdict metar-practice gives beside each report.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { parseMetar } from 'metar-taf-parser';
import { drive } from './harness.mjs';

const COUNT = 10000;

function questions() {
  const run = spawnSync(join(dirname(drive), 'metar-practice'), ['--seed', '1', '--count', String(COUNT), '--kind', 'right', '--json'],
    { encoding: 'utf8', maxBuffer: 1 << 30 });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split('\n').map((line) => JSON.parse(line));
}

const floorDiv = (a, b) => Math.floor(a / b);
const amountOf = (oktas) => (oktas <= 2 ? 'FEW' : oktas <= 4 ? 'SCT' : oktas <= 7 ? 'BKN' : 'OVC');
const wholeDegrees = (tenths) => Math.floor(tenths / 10 + 0.5);

// Rounded down in today's steps: 50 m below 800 m, 100 m below 5000 m, 1000 m below 10 km.
function roundedDown(observed, reported) {
  if (observed >= 10000) return reported === 9999;
  const step = reported < 800 ? 50 : reported < 5000 ? 100 : 1000;
  return reported % step === 0 && reported <= observed && observed - reported < step;
}

function checkWind(o, wind, text) {
  if (!wind) return 'dropped';  // P99KT: the parser drops the whole group
  const w = o.wind;
  assert.equal(wind.unit, w.unit);
  assert.equal(wind.speed, w.speed);
  if (w.speed === 0) return;
  if (wind.direction === 'VRB') {
    assert.match(text, / VRB\d\d/);
  } else {
    const diff = Math.abs((wind.degrees % 360) - (w.direction % 360));
    assert.ok(Math.min(diff, 360 - diff) <= 5, `direction ${wind.degrees} for ${w.direction}`);
  }
  if (wind.gust !== undefined) assert.equal(wind.gust, w.gust);
  if (wind.minVariation !== undefined) {
    assert.equal(wind.minVariation, w.from);
    assert.equal(wind.maxVariation, w.to);
  }
}

function checkRunway(o, r) {
  const runway = o.runways.find((x) => x.name === r.name);
  assert.ok(runway, `runway ${r.name}`);
  if (r.maxRange !== undefined) {
    // A varying RVR: the 1-minute extremes. The parser puts a P or M of
    // either value on the group, so only the plain values are compared.
    if (!r.indicator) {
      assert.equal(r.minRange, runway.low);
      assert.equal(r.maxRange, runway.high);
    }
  } else if (r.indicator === 'P') {
    assert.ok(runway.mean > runway.upper);
    assert.equal(r.minRange, runway.upper);
  } else if (r.indicator === 'M') {
    assert.ok(runway.mean < runway.lower);
    assert.equal(r.minRange, runway.lower);
  } else {
    assert.equal(r.minRange, runway.mean);
  }
  if (r.trend) {
    const change = runway.last - runway.first;
    assert.equal(r.trend, change >= 100 ? 'U' : change <= -100 ? 'D' : 'N');
  }
}

function checkWeather(o, conditions) {
  // In order, each read condition is one of the observation's phenomena.
  let at = 0;
  for (const c of conditions) {
    while (at < o.weather.length && !sameWeather(o.weather[at], c)) at++;
    assert.ok(at < o.weather.length, `weather ${JSON.stringify(c)}`);
    at++;
  }
}

function sameWeather(w, c) {
  const intensity = w.vicinity ? 'VC' : w.intensity || undefined;
  return (c.intensity || undefined) === intensity && (c.descriptive || '') === w.descriptor &&
    JSON.stringify(c.phenomenons) === JSON.stringify(w.phenomena);
}

function checkCloud(o, c) {
  if (c.quantity === 'NSC') return;
  const hundreds = c.height / 100;
  const layers = o.clouds.filter((l) => floorDiv(l.base, 30) === hundreds);
  assert.ok(layers.length > 0, `no layer at ${c.height} ft`);
  // A CB and a TCU at one base are one group with their oktas added.
  const oktas = Math.min(8, layers.reduce((sum, l) => sum + l.oktas, 0));
  assert.ok(layers.some((l) => amountOf(l.oktas) === c.quantity) || amountOf(oktas) === c.quantity, `${c.quantity} at ${c.height} ft`);
  if (c.type === 'CB') assert.ok(layers.some((l) => l.genus === 'Cb'));
  if (c.type === 'TCU') assert.ok(layers.some((l) => l.genus === 'TCu'));
}

test('metar-taf-parser reads 10,000 generated reports with their observations\' values', () => {
  const all = questions();
  assert.equal(all.length, COUNT);
  const dropped = { wind: 0, runways: 0, recent: 0, windShear: 0, clouds: 0 };
  for (const q of all) {
    const o = q.observation;
    const text = q.right.text;
    let m;
    assert.doesNotThrow(() => { m = parseMetar(text); }, text);
    try {
      assert.equal(m.type, o.type);
      assert.equal(m.station, o.station);
      assert.deepEqual([m.day, m.hour, m.minute], [o.day, o.hour, o.minute]);
      assert.equal(Boolean(m.corrected), o.corrected);
      assert.equal(Boolean(m.auto), o.auto);
      if (checkWind(o, m.wind, text) === 'dropped') dropped.wind++;
      assert.equal(Boolean(m.cavok), text.includes(' CAVOK '));
      if (m.visibility && !m.cavok) {
        assert.ok(roundedDown(o.visibility.prevailing, m.visibility.value), `visibility ${m.visibility.value}`);
        if (m.visibility.min) {
          assert.ok(roundedDown(o.visibility.minimum, m.visibility.min.value));
          assert.equal(m.visibility.min.direction, o.visibility.minimumDirection);
        }
      }
      for (const r of m.runwaysInfo) checkRunway(o, r);
      dropped.runways += q.right.kinds.filter((k) => k === 'runway visual range').length - m.runwaysInfo.length;
      checkWeather(o, m.weatherConditions);
      for (const c of m.clouds) checkCloud(o, c);
      dropped.clouds += q.right.kinds.filter((k) => k === 'clouds').length - m.clouds.length - (m.verticalVisibility !== undefined ? 1 : 0);
      if (m.verticalVisibility !== undefined) assert.equal(m.verticalVisibility, floorDiv(o.verticalVisibility, 30) * 100);
      // M00 reads as -0, which is the observation's 0 below zero.
      assert.ok(m.temperature === wholeDegrees(o.temperature), `temperature ${m.temperature}`);
      assert.ok(m.dewPoint === wholeDegrees(o.dewPoint), `dew point ${m.dewPoint}`);
      assert.equal(m.altimeter.value, floorDiv(o.qnh, 10));
      dropped.recent += q.right.kinds.filter((k) => k === 'recent weather').length;
      dropped.windShear += q.right.kinds.filter((k) => k === 'wind shear').length;
    } catch (e) {
      e.message = `${text}\n${e.message}`;
      throw e;
    }
    // What the parser leaves out, the own reader has read against the observation.
    assert.deepEqual(q.right.ownCheck, [], text);
  }
  console.log(`groups the parser dropped, read by the own reader instead: ${JSON.stringify(dropped)}`);
});
