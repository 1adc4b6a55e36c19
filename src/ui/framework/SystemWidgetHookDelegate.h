#pragma once

// Told by SystemWidgetHook when the desktop's top-level windows change.
class SystemWidgetHookDelegate
{
public:
    // A top-level window appeared or went away.
    virtual void widgetCreatedOrDestroyed() = 0;
    // A listed window changed its title.
    virtual void widgetStateChanged() = 0;

protected:
    ~SystemWidgetHookDelegate() = default;
};
