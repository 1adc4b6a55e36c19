#pragma once

// The application shell: the one place that knows every layer. It plugs the
// upper layers into the lower ones' hooks, runs the start-up order, hands the
// launch over to the first window and shuts down in order.
namespace ZkShell {
// Plugs the SDK bridge into the foundation and the window navigator into the
// features. Call once, first.
void wireLayers();
// The whole client: main() only calls this.
int run(int argc, char* argv[]);
} // namespace ZkShell
