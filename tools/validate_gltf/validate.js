#!/usr/bin/env node
// Checks glTF files with the Khronos glTF validator, external buffers
// included. Prints every issue and exits non-zero when any file has an error,
// a warning or cannot be read; infos and hints are listed but let it pass.
//   node validate.js <file.gltf|file.glb>...
'use strict';

const fs = require('fs');
const path = require('path');
// Exit status 77 tells CTest the test was skipped, which is not a pass; the
// "skipped:" line gives the reason, the install's own where it failed.
let validator;
try {
  validator = require('gltf-validator');
} catch (e) {
  let reason = 'the glTF validator is not installed (bash scripts/setup.sh --validator installs it)';
  try {
    reason = fs.readFileSync(path.join(__dirname, 'install-failure.txt'), 'utf8').trim() || reason;
  } catch (_) {
    // No failed install on record: it was never tried.
  }
  console.log('skipped: ' + reason);
  process.exit(77);
}

const severities = ['error', 'warning', 'info', 'hint'];

async function validate(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  const report = await validator.validateBytes(bytes, {
    uri: path.basename(file),
    maxIssues: 0,
    writeTimestamp: false,
    externalResourceFunction: (uri) =>
      fs.promises.readFile(path.resolve(path.dirname(file), decodeURIComponent(uri))),
  });
  const issues = report.issues;
  for (const m of issues.messages) {
    console.log(`${file}: ${severities[m.severity]}: ${m.code}: ${m.message} (${m.pointer || m.offset || ''})`);
  }
  const info = report.info || {};
  console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
              `${issues.numInfos} infos, ${issues.numHints} hints; ` +
              `${info.totalTriangleCount || 0} triangles, ${info.totalVertexCount || 0} vertices`);
  return issues.numErrors === 0 && issues.numWarnings === 0;
}

async function main(files) {
  if (files.length === 0) {
    console.error('usage: validate.js <file.gltf|file.glb>...');
    return 2;
  }
  let ok = true;
  for (const file of files) {
    try {
      ok = (await validate(file)) && ok;
    } catch (e) {
      console.error(`${file}: cannot be validated: ${e}`);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

main(process.argv.slice(2)).then((status) => process.exit(status));
