#pragma once

// The application shell: the one place that knows every layer. It plugs the
// upper layers into the lower ones' hooks, runs the start-up order, hands the
// launch over to the first window and shuts down in order.
namespace ZkShell {
// Plugs the SDK bridge into the foundation and the window navigator into the
// features. Call once, first.
void wireLayers();
// The whole client: main() only calls this. A start that cannot go on once
// Qt has begun ends through endNow, which the program hands in: a shared
// library never ends the process itself.
int run(int argc, char* argv[], void (*endNow)(int status));
} // namespace ZkShell
