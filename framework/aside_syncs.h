#pragma once
// Whole-file writes whose sync runs on a thread of its own, for files the
// program makes again whenever it finds them missing or damaged.

#include "framework/whole_file_writer.h"

#include <QByteArray>
#include <QString>

namespace framework {

// The same write for a file that the program makes again whenever it finds
// it missing or damaged (a copy of a file it ships): the temporary file is
// put in place under its name at once, whole, and its sync runs on a thread
// of its own, so that the caller never waits for the disk. A kill leaves the
// file whole or not there at all; a power loss before the sync may leave it
// empty or damaged, which its reader finds and mends.
bool WriteFileWholeSyncedAside(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);
// Waits until every sync begun by WriteFileWholeSyncedAside has ended (a
// test, before its seam goes away; the program's end, which must not
// destroy its state beside one).
void WaitForAsideSyncs();
// Waits at most `ms` milliseconds for them; true when none is left (the
// Exit, which waits for them while its saving window shows).
bool AsideSyncsEnded(int ms = 0);

}  // namespace framework
