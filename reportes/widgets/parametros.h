#pragma once

#include "foundation/ole_variant.h"
#include "ui/core/vela_dlg_modal.h"

#include <QList>

class QLabel;

namespace cardo {

// The values of a report's parameters before it runs: one row per parameter, built when the
// dialog is shown, with a label and a control for its type (a check box for yes/no, a date edit,
// an edit box for texts and numbers; memos and blobs get only their label). The parameter array
// goes from 1: each element holds title, value and type (TipoGlobal) at 1 to 3. On OK every value
// comes back typed; a number with letters or an impossible date is refused with a message and the
// dialog stays open with what was typed.
class Parametros final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kMaxParametros = 10;

    explicit Parametros(QWidget *parent = nullptr);

    const OleVariant &params() const { return m_params; }
    void setParams(const OleVariant &params, int cuenta);
    int countParam() const { return m_cuenta; }

    // Builds the rows; an element that is not a parameter raises an Error naming it, and no row
    // is left.
    void construyeRenglones();
    // The control of a row (0-based), nullptr for a type without one.
    QWidget *control(int renglon) const;
    QLabel *etiqueta(int renglon) const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void liberaRenglones();
    // The typed values, or an Error naming the parameter whose text cannot be read.
    OleVariant leeValores() const;

    OleVariant m_params;
    int m_cuenta = 0;
    QList<QWidget *> m_controles;
    QList<QLabel *> m_etiquetas;
    QList<int> m_tipos;
    QList<QString> m_titulos;
};

// Shows the dialog for the parameters; true and the typed values in params when the user pressed
// OK. A parameter that cannot be shown, or more than ten, is shown as an error and gives false
// without the dialog: the report does not run.
bool capturaParametros(OleVariant &params, int cuenta);

} // namespace cardo
