#pragma once

#include <QMetaType>
#include <QString>

// One row of the area-code picker: a calling code and the country's name in
// the interface language. The picker fills only those two; the other fields
// keep their defaults.
struct PhoneAreaItem
{
    int id = 0;
    int code = 0;
    QString name;
    QString text1;
    QString text2;
    QString text3;
    QString text4;
    QString text5;
};

Q_DECLARE_METATYPE(PhoneAreaItem)
