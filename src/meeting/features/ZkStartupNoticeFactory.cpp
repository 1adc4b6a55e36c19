#include "meeting/features/HandupDialog.h"

// The one entry the client resolves when an edition's start-up notice needs
// this library; nothing else at start-up does.
extern "C" Q_DECL_EXPORT QWidget* zkCreateStartupNotice(const QString& text)
{
    auto* notice = new HandupDialog;
    notice->setDesc(text);
    return notice;
}
