#pragma once

// Where a version check was asked for; stored as the controller's checkType.
enum UpgradeCheckFromType
{
    UpgradeCheckFromNone = 0,
    UpgradeCheckFromAbout = 1,
    UpgradeCheckFromHome = 2,
    UpgradeCheckFromSetting = 3,
};

// The phases the two upgrade prompts are restyled to.
enum UpgradeDialogType
{
    UpgradeDialogTypeLatest = 0,
    UpgradeDialogTypeNewVersion = 1,
    UpgradeDialogTypeForce = 2,
    UpgradeDialogTypeDownLoading = 3,
    UpgradeDialogTypeDownLoaded = 4,
    UpgradeDialogTypeDownLoadFailed = 5,
    UpgradeDialogTypeInstallFailed = 6,
};

// The controller's upgrade state, carried by sigUpgradeState.
namespace ZkUpgradeState {
constexpr int Idle = 0;
constexpr int Checking = 1;
constexpr int Downloading = 2;
constexpr int Installing = 3;
constexpr int Finished = 4;
} // namespace ZkUpgradeState
