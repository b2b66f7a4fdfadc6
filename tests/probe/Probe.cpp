// A small library the loader tests load while they run.

extern "C" int ProbeAnswer() { return 42; }

extern "C" int ProbeTwice(int Value) { return 2 * Value; }
