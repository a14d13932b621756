#pragma once
// "Open folder here": the desktop's file manager shows the program folder
// with the actual category's file selected; without one that answers, the
// folder is opened as any other local path.

class QObject;
class QString;

// mnuOpenFolderHereClick for the file at `path`; `context` owns the pending call.
void mnuOpenFolderHereClick(const QString &path, QObject *context);
