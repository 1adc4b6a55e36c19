#pragma once

// A plain value type shared with the SDK bridge, which includes it.
namespace KorvSDK {
// Feature bits of the capability report: the client offers a mask of them and
// the server confirms the ones it supports.
enum ZkAbilityType : int
{
    ZkAbilitySingleEmailFindPwd = 0x2,
    ZkAbilityAPIGateway = 0x4,
    ZkAbilityIMSendDocument = 0x40,
    ZkAbilityChangeSitePath = 0x80,
    ZkAbilityWaitingRoomChat = 0x400,
    ZkAbilityIMSendImage = 0x2000,
    ZkAbilityPublicServer = 0x8000,
    ZkAbilityPrivateServerV6 = 0x10000,
    ZkAbilityDynamicErrorCode = 0x40000,
    ZkAbilityMeetingControlVideo = 0x200000,
};
} // namespace KorvSDK
