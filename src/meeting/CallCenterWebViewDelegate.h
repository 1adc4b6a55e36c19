#pragma once

// What the call-centre page reports to its owner.
class CallCenterWebViewDelegate
{
public:
    virtual void destoryCallCenterView() = 0;
    virtual void hideWebView() = 0;
    virtual void showWebView() = 0;
};
