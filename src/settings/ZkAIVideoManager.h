#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <string>
#include <vector>

class QWidget;

// One tile of the video-effects panel. `name` is what is stored as the choice;
// `index` is the SDK style for beauty and filters, the list position for
// backgrounds (-2 the "clear" tile, -1 the add tile).
struct AIItem
{
    int type = 0;
    int index = 0;
    int level = 0;
    bool builtIn = false;
    bool selected = false;
    QString name;
    QString displayName;
};
Q_DECLARE_METATYPE(AIItem)

// The model behind the local camera's effects: virtual backgrounds (section 0),
// beauty (1) and filters (2). It reads the built-in catalogue from the
// "ZkVirtualBackground.rcc" pack, keeps the user's own pictures in the user's
// background folder and the choices and levels in the user's store, and tells
// the SDK what to apply.
class ZkAIVideoManager : public QObject
{
    Q_OBJECT

public:
    enum FailReason
    {
        NoFileChosen = 0,
        ImageTooSmall = 1,
        FileTooLarge = 2,
        FileError = 3,
        TooManyImages = 4,
    };

    static constexpr int kMinImageSide = 160;
    static constexpr qint64 kMaxFileBytes = 10 * 1024 * 1024;
    static constexpr int kMaxOwnImages = 9;

    static ZkAIVideoManager* instance();

    bool canUse() const { return usable; }
    bool setAddUploadBtnVisible(bool bVisible);

    void fetchItems(int section);
    QList<AIItem> getVirtualBgItems();
    QList<AIItem> getEffectItems(int section);
    QString querySelectedFileId(int section);
    AIItem getSelectedItem(int section);
    int queryEffectLevel(const AIItem& item);
    bool valideId(const AIItem& item);
    void selectItem(AIItem& item);
    void updateEffectLevel(const AIItem& item, bool persist);
    QString getImagePath(const AIItem& item);
    static QString getIconPath(const AIItem& item);
    bool addItem(QWidget& parent);
    // The picture file of addItem; tests and callers with a file in hand.
    bool addImageFile(const QString& path);
    bool deleteImage(const AIItem& item);
    void deleteItem(AIItem& item);
    bool overQuantity();
    QString getSectionKey(int section);
    QString getItemKey(const AIItem& item);
    std::vector<std::string> queryCustomFileIds();

    void loadData();
    void loadSelectedData(int section);
    void clearAll();

    int builtInCount() const { return builtInVbCount; }
    QStringList backgroundNames() const { return vbImages; }
    // The signed-in user's background folder.
    static QString userFolder();

signals:
    void onItemsChanged(const QList<AIItem>& list, int section);
    void onAddItemFail(ZkAIVideoManager::FailReason reason);

public slots:
    void onCanUseVideoVirtualBackground(bool canUse);

private slots:
    void onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info);

private:
    ZkAIVideoManager();

    void _clearVbImages();
    QStringList _ownNames();
    QString _nextOwnName();
    QString _iconFileName(const AIItem& item);
    QString _displayName(const QString& name) const;
    int _defaultLevel(const QString& name) const;

    QStringList vbImages{QStringLiteral("blur")};
    QVariantMap icons;
    QVariantMap names;
    QStringList beautyNames;
    QStringList filterNames;
    bool usable = false;
    int currentSection = 0;
    bool loaded = false;
    bool addUploadBtnVisible = true;
    int builtInVbCount = 0;
};
