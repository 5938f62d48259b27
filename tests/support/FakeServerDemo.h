#pragma once

class TFakeServer;

// The demo answers of the development server, also usable by tests: what the
// terminal needs to be tried by hand. Later endpoints add their demo data here.
void AddDemoAnswers(TFakeServer& AServer);
