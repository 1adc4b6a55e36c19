/*
 * Maps colour values to their text form and makes the annotation types known to Qt's meta-type
 * system.
 */
#include "annotation/AnnotationTypes.h"

#include "sdk/KorvSdkMetaTypes.h"

QString annotationColorText(int color)
{
    switch (color) {
    case AnnotationRed: return QStringLiteral("#ff6666");
    case AnnotationBlack: return QStringLiteral("#181818");
    case AnnotationBlue: return QStringLiteral("#2081bf");
    case AnnotationYellow: return QStringLiteral("#ffc766");
    default: return QString();
    }
}

// Queued signal connections can only carry these types once they are registered, so this has to
// run before the first such connection is used.
void registerAnnotationMetaTypes()
{
    KorvSdkMetaTypes::registerAll();
    qRegisterMetaType<AnnotationAction>("AnnotationAction");
    qRegisterMetaType<AnnotationColor>("AnnotationColor");
    qRegisterMetaType<ZkUI::UILine>("ZkUI::UILine");
}
