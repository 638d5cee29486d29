/*
 * Stands in for the message boxes of the data set layer, so tests can run without a screen and
 * check what the user would have read. Each call adds one line to shown, made of a kind, the
 * caption if there is one, and the message, separated by bars. Questions return the current value
 * of answer, which a test may change between calls.
 */
#pragma once

#include "foundation/data_set_dialogs.h"

#include <QString>
#include <QStringList>

namespace cardo {

// Scripted boxes for the data set layer's tests: records what would have been shown and answers
// every question with `answer`. Installed for its lifetime.
class VcdsTestDialogs final : public DataSetDialogs
{
public:
    VcdsTestDialogs() { DataSetDialogs::install(this); }
    // Leaves no boxes installed instead of restoring earlier ones, so two of these objects should
    // not overlap.
    ~VcdsTestDialogs() override { DataSetDialogs::install(nullptr); }
    VcdsTestDialogs(const VcdsTestDialogs &) = delete;
    VcdsTestDialogs &operator=(const VcdsTestDialogs &) = delete;

    bool dialogoAtencion(const QString &mensaje) override
    {
        shown << QStringLiteral("atencion|") + mensaje;
        return answer;
    }
    void mensajeError(const QString &mensaje) override { shown << QStringLiteral("error|") + mensaje; }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        shown << QStringLiteral("error|") + caption + QLatin1Char('|') + mensaje;
    }
    bool dialogoAdvertenciaConfirma(const QString &caption, const QString &mensaje) override
    {
        shown << QStringLiteral("confirma|") + caption + QLatin1Char('|') + mensaje;
        return answer;
    }

    void dialogoInformacion(const QString &caption, const QString &mensaje) override
    {
        shown << QStringLiteral("informacion|") + caption + QLatin1Char('|') + mensaje;
    }
    // The unnamed flag is neither recorded nor used, so tests cannot see it.
    bool dialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool) override
    {
        shown << QStringLiteral("sino|") + caption + QLatin1Char('|') + mensaje;
        return answer;
    }

    // False until a test changes it, so a question is declined by default.
    bool answer = false;
    QStringList shown;
};

} // namespace cardo
