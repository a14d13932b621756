#pragma once
// The file work of a first start: the test of the folder rights, the tutorial
// categories moved into place, every missing data file written, and the look
// for a notebook of an earlier installation beside this one.

#include <QString>
#include <QStringList>

class ColumnStore;
class StorageContext;

namespace firststart {

// The text of a category file that holds no page.
QByteArray emptyCategoryBytes();

// True when files can be created, marked read-only, written, read and
// deleted in the program folder; otherwise shows the failing step's message.
bool testFolderRights(StorageContext &context);

// Moves the tutorial templates of "Tutorial/" into place where neither the
// category file nor its legacy file exists, then removes the folder if empty.
void copyTutorialFiles(StorageContext &context);

// Writes every missing category file (empty) and column file (first-start
// names); never overwrites one that exists. Does nothing while `completed`;
// sets it once all category files are there.
void completeAllMissingFiles(StorageContext &context, bool &completed, ColumnStore &columns);

// Folders where an earlier installation may have kept its notebook.
QStringList earlierDatabaseCandidates(const QString &programFolder);

// Tells the user about a notebook found in an earlier installation's folder.
// Always answers false ("nothing imported").
bool scanForEarlierDatabases(StorageContext &context);

// The messages of a failed rights test: the question, then the hints.
QString rightsQuestion();
QStringList rightsHints(const QString &programFolder);

} // namespace firststart
