#pragma once

#include "ui/framework/BaseWidget.h"

namespace Ui {
class ApplyRequestDetailItem;
}

// One row of the raise-hand list: who asked and when.
class ApplyRequestDetailItem : public BaseWidget
{
    Q_OBJECT

public:
    explicit ApplyRequestDetailItem(QWidget* parent = nullptr);
    ~ApplyRequestDetailItem() override;

    // `name` is Base64 of the UTF-8 display name; `requestTimeMs` since the epoch.
    void loadData(const QString& name, qint64 requestTimeMs);

private:
    Ui::ApplyRequestDetailItem* m_ui;
};
