#pragma once

#include "ui/core/vela_dlg_modal.h"

class QListWidget;

namespace cardo {

// "Tipo de Excepciones": the 22 day and hour kinds, each shown with its hot letter. A hot letter
// selects its kind, Enter or a double click on the list accepts, Esc cancels.
class TipoExcepcion final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit TipoExcepcion(QWidget *parent = nullptr);

    QListWidget *lista() const { return m_lista; }
    // Selects the kind of that type and motive (the first when none has them).
    void preselecciona(const QString &tipo, int motivo);
    // The kind selected: "D" or "H", and its motive.
    QString tipo() const;
    int motivo() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool enterEsDelControl(const QWidget *widget) const override;

private:
    QListWidget *m_lista;
};

// Shows the chooser (made once and kept) on the row's kind and motive; true when OK chose another
// type or motive, which it gives.
bool escogeTipoExcepcion(const QString &tipo, int motivo, QString &nuevoTipo, int &nuevoMotivo);

} // namespace cardo
