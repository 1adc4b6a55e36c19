#pragma once

// The web pages' manager as the shell reaches it: the web library is entered
// through C functions, so that the shell does not link it.
namespace ZkWebPages {
// Loads the web library and starts its page manager.
void init();
// Closes the page manager's windows; call while the application object exists.
void close();
} // namespace ZkWebPages
