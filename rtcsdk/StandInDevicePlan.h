#pragma once

#include "sdk/KorvSdkTypes.h"

#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

// The stand-in's speakers, microphones and cameras, and the moments they are
// plugged in or out, read from the "devices" object of a scenario. Hot-plug
// moments are milliseconds after the SDK starts.
class StandInDevicePlan
{
public:
    struct Device
    {
        std::string id;
        std::string name;
        // The system's default device of its kind.
        bool systemDefault = false;
        // A speaker the system has muted.
        bool muted = false;
    };

    struct HotPlug
    {
        int atMs = 0;
        KorvSDK::ZkMediaDevType type = KorvSDK::ZkMediaDevCamera;
        bool added = true;
        Device device;
        // When set, the plug happens once this file exists (a test's switch),
        // not at atMs.
        std::string whenFile;
    };

    // Lists by device type: cameras, microphones, speakers.
    std::vector<Device> devices[3];
    std::vector<HotPlug> hotPlugs;

    // Reads the "devices" object; false with `error` set when it is not usable.
    bool parse(const QJsonObject& object, QString& error);
    // The device type of "camera", "microphone" or "speaker".
    static bool parseType(const QString& text, KorvSDK::ZkMediaDevType& type);
};
