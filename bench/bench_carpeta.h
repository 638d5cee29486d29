#pragma once

// Where the benches keep their data folders: in memory where /dev/shm is a tmpfs, as the tests
// keep theirs, else in the system's temporary folder. A step's synchronous writes (the stand-in's
// commits, a file saved) wait on the disk's queue for as long as the machine's other work (a build
// writing its objects) keeps it full: on a shared disk, one run of a step that writes took ten
// times its CPU time and the next its usual time. A bench measures the program's work, the same
// on both sides of each ratio.
#include "appserver/demo_fecha.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QString>

namespace cardo {

// The template of a QTemporaryDir for a bench's folder.
inline QString benchPlantillaCarpeta()
{
    const QStorageInfo memoria(QStringLiteral("/dev/shm"));
    const bool enMemoria = memoria.isValid() && memoria.isReady() && !memoria.isReadOnly() &&
                           memoria.fileSystemType() == "tmpfs" && QFileInfo(memoria.rootPath()).isWritable();
    return (enMemoria ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
           QStringLiteral("/cardo-bench-XXXXXX");
}

// The day the benches' demo company is made as of: the Sunday that ends weekly period 3 of this
// year, the demo the benches' steps were written against (period 3 active, 1 and 2 posted).
inline QDate benchDiaDemo()
{
    return DemoFecha::primerLunes(QDate::currentDate().year()).addDays(20);
}

// The client's today in the benches that drive the program: a day well inside the demo's year, as
// the tests' clock stands, so that a step working on today's attendance finds the period that holds
// it on any day the bench runs. The days of January before the year's first Monday fall in no
// period of the demo.
inline QDate benchHoy()
{
    return QDate(benchDiaDemo().year(), 11, 14);
}

} // namespace cardo
