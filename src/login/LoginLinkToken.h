#pragma once

class QString;
class ZkAwakeEvent;

// The token sign-in a meeting link carries, for the login window and the
// join-by-link window alike.
class LoginLinkToken
{
public:
    LoginLinkToken() = delete;

    // Signs in as `name` with the link's token (its userToken, else its
    // loginToken), login path, login type and detection switch.
    static void signIn(const ZkAwakeEvent& link, const QString& name);
};
