#pragma once

#include <QLoggingCategory>

// Lines written on every paint; off unless asked for ("zk.video.paint.debug=true").
Q_DECLARE_LOGGING_CATEGORY(zkVideoPaint)
