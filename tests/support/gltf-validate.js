// Runs the Khronos glTF validator on each file named: exit 0 when none has an error or a warning, 77 without the validator.
'use strict';
const fs = require('fs');
const path = require('path');

let validator;
try {
  validator = require('gltf-validator');
} catch (e) {
  console.log('gltf-validator (npm) is not installed: scripts/install-deps.sh installs it.');
  process.exit(77);
}

const kError = 0;
const kWarning = 1;

async function check(file) {
  const bytes = new Uint8Array(fs.readFileSync(file));
  const report = await validator.validateBytes(bytes, {
    uri: path.basename(file),
    // Every export embeds its buffer and images: nothing outside the file may be asked for.
    externalResourceFunction: (uri) => Promise.reject(new Error('external resource ' + uri)),
  });
  const issues = report.issues;
  const said = issues.messages.filter((m) => m.severity === kError || m.severity === kWarning);
  console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ${issues.numInfos} infos, ` +
              `${issues.numHints} hints`);
  for (const m of said)
    console.log(`  ${m.severity === kError ? 'error' : 'warning'} ${m.code} at ${m.pointer || '-'}: ${m.message}`);
  return issues.numErrors === 0 && issues.numWarnings === 0;
}

(async () => {
  let ok = process.argv.length > 2;
  for (const file of process.argv.slice(2)) {
    try {
      ok = (await check(file)) && ok;
    } catch (e) {
      console.log(`${file}: not validated: ${e}`);
      ok = false;
    }
  }
  process.exit(ok ? 0 : 1);
})();
