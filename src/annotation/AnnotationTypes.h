#pragma once

#include <QMetaType>
#include <QString>

// The annotation tool bar's commands and colours, shared by every layer.
enum AnnotationAction {
    AnnotationMouse = 0,
    AnnotationPencil = 1,
    AnnotationHighlighter = 2,
    AnnotationEraser = 3,
    AnnotationCleanAll = 4,
    AnnotationClose = 5,
    AnnotationSave = 6,
};

enum AnnotationColor {
    AnnotationRed = 0,
    AnnotationBlack = 1,
    AnnotationBlue = 2,
    AnnotationYellow = 3,
};

Q_DECLARE_METATYPE(AnnotationAction)
Q_DECLARE_METATYPE(AnnotationColor)

// "#" and six hexadecimal digits; empty for a value outside the table.
QString annotationColorText(int color);
// Registers both enumerations and the line record under their names.
void registerAnnotationMetaTypes();
