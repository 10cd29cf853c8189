#pragma once

#include <QtGlobal>

// A number that changes whenever the drives layer's cache (platform/Drives.h)
// forgets something: an invalidation after a create, delete or rename of the
// program, a clear, a reload, or a listing found changed on the disk. A caller
// that keeps file facts of its own for a while drops them when it changes.
quint64 Drives_Cache_Generation();
