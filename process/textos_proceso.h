#pragma once

#include "foundation/ole_variant.h"

#include <QString>

#include <functional>

namespace cardo {

// The text files that some runs leave on the workstation: the STPS data review (process 178) and
// the logs of the card, badge and terminal processes (91, 224, 225, 180). The text is saved as
// lines in the ANSI code page with CR LF after each line, then offered or opened with the
// desktop's program for it.
class TextosProceso final
{
public:
    // A Yes/No question: caption and text; true for Yes.
    using Confirma = std::function<bool(const QString &caption, const QString &texto)>;

    // Saves element 1 of the cargo (the review text) to the file the wizard chose, whatever file
    // the reply names, and asks whether to see it; Yes opens it. Without a question nothing is
    // opened. Returns the result text (empty).
    static QString guardaRevisionStps(const OleVariant &cargo, const QString &archivo,
                                      const Confirma &confirma);
    // The log file of the process in the folder (with its trailing separator): "%s" of the
    // table filled with the folder; empty for a process without a log file.
    static QString archivoBitacora(int proceso, const QString &carpeta);
    // Saves the text to the process's log file in the folder, replacing the last one, and opens
    // it. Returns the result text (empty).
    static QString guardaBitacoraProceso(int proceso, const QString &texto, const QString &carpeta);
};

} // namespace cardo
