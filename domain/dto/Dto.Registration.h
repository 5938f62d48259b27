#pragma once

// Makes every transfer-object class findable by name. Runs once, before the
// main routine and before any test.
void RegisterTransferObjects();
