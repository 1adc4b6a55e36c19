/*
 * Defines only construction and destruction; both state flags start false.
 */
#include "share/Kwayland.h"

Kwayland::Kwayland(QObject* parent) : QObject(parent) {}

Kwayland::~Kwayland() = default;
