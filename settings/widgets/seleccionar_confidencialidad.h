#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>
#include <QStringList>

class QListWidget;

namespace cardo {

// The confidentiality chooser: a check list of the levels offered (lines "code=description"),
// ticked with the levels of a record, which gives back the codes ticked on OK. For a record of a
// catalogue or lookup table the levels outside the open company's are shown but cannot be
// ticked or unticked; with no company levels every level can.
class SeleccionarConfidencialidad final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit SeleccionarConfidencialidad(QWidget *parent = nullptr);

    // The codes ticked when the user pressed OK, in the order of valores and joined with "," (no
    // blanks); on cancel the unchanged actuales. confidencialidadEmpresa counts only with
    // catalogo.
    QString getConfidencialidad(const QString &actuales, const QStringList &valores, bool catalogo,
                                const QString &confidencialidadEmpresa);

    QListWidget *lista() const { return m_lista; }
    // The items filled and ticked as getConfidencialidad shows them, without showing the dialog.
    void preparaLista(const QString &actuales, const QStringList &valores, bool catalogo,
                      const QString &confidencialidadEmpresa);
    // The codes of the ticked items, in order, joined with ",".
    QString elegidos() const;

    // A chooser made, run once and freed, as the dialogs with a confidentiality selector use it.
    static QString selecciona(const QString &actuales, const QStringList &valores, bool catalogo,
                              const QString &confidencialidadEmpresa);

private:
    QListWidget *m_lista;
};

} // namespace cardo
