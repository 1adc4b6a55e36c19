#pragma once

// Modal dialogs still open when the event loop ends (a question the user had
// not answered when the session ended) are closed before the application
// object goes. Its destructor deletes every window in no set order, and Qt
// then keeps a deleted modal window on its list of modal windows: a focus
// change while the others are taken down reads it, and the client crashed at
// quit, leaving a crash report for the next sign-in.
namespace ZkModalWindows {
// Hides the modal windows, the topmost first. Call after the event loop ended.
void closeAll();
} // namespace ZkModalWindows
