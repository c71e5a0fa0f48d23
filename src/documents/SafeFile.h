#pragma once
// A file that is replaced whole or not at all. The bytes go to a temporary
// file in the target's folder, unnamed where the file system allows it; only
// Commit() puts it in the target's place, by a rename. Until then the old
// file is untouched, and a failure or a kill leaves nothing beside it but,
// at worst, a hidden ".vellumi-save-PID-N.tmp" that RemoveStaleSaveFiles
// sweeps away later.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// Test seam: asked before every write to the temporary file with the bytes
// written so far and the length about to be written, and once with length
// -1 just before the rename. It returns how many bytes the system takes
// this time (fewer than asked is a short write) or -errno to fail the step
// as the system would.
using TWriteFault = std::function<qint64(qint64 written, qint64 length)>;

class TSafeFile : public QIODevice {
public:
    explicit TSafeFile(const QString &path, TWriteFault fault = {});
    ~TSafeFile() override; // drops whatever was not committed

    // Opens the temporary file for writing; false with Failure() set.
    bool Open();
    // Writes out what is buffered, syncs, and renames the temporary over
    // the target; false with Failure() set, the target as it was.
    bool Commit();
    // What the first failed step ran into, in a few words ("disk full"), or
    // an empty text.
    const QString &Failure() const { return FFailure; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool Fail(int error);
    bool WriteOut(const char *data, qint64 length);
    bool Flush();
    bool NameTemporary();

    QString FTarget;
    QByteArray FTargetName, FFolderName, FTemporaryName;
    TWriteFault FFault;
    QByteArray FBuffer;
    qint64 FWritten = 0;
    int FFd = -1;
    QString FFailure;
};

// The cause of a failed file operation in a few words, from its errno.
QString FileErrorText(int error);

// Removes the temporaries that saves into folder left behind when their
// process was killed (those of processes still running stay).
void RemoveStaleSaveFiles(const QString &folder);
