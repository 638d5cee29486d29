#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QStringList>

class QComboBox;
class QLabel;

namespace cardo {

class CardoShell;

// The choice of the printer the reports use when the user names none: the installed printers in
// a list, the one at the given position chosen. Without printers the list is empty and disabled,
// and the dialog says that reports are printed to a PDF file.
class EscogeImpresora final : public VelaDlgModal
{
    Q_OBJECT
public:
    EscogeImpresora(const QStringList &impresoras, int indice, QWidget *parent = nullptr);

    // The position chosen; -1 when there are no printers.
    int indice() const;
    QComboBox *lista() const { return m_lista; }

private:
    QComboBox *m_lista;
    QLabel *m_aviso;
};

// "I&mpresora...": the dialog over the stored default printer (a stored -1 taken as position 1);
// on OK with a printer chosen, its position is stored back. The idle suspension does not run while
// the dialog is open.
void configuraImpresora(CardoShell &shell);

} // namespace cardo
