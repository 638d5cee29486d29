#pragma once

#include "foundation/enumeraciones.h"
#include "ui/core/vela_dlg_modal.h"

class QCheckBox;
class QRadioButton;

namespace cardo {

// "Códigos de Impresión": the report-wide codes of a quick-print report, one pitch, one line
// spacing and the attributes. The answer is built anew from the controls, so it always holds
// exactly one pitch and one line spacing.
class TipoFuentes final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit TipoFuentes(QWidget *parent = nullptr);

    void muestra(const Fuente &fuente);
    Fuente fuente() const;

private:
    QRadioButton *m_ancho10;
    QRadioButton *m_ancho12;
    QRadioButton *m_ancho17;
    QRadioButton *m_lineas6;
    QRadioButton *m_lineas8;
    QCheckBox *m_negrita;
    QCheckBox *m_subrayado;
    QCheckBox *m_italica;
    QCheckBox *m_landscape;
    QCheckBox *m_eject;
    QCheckBox *m_reset;
};

// Shows the dialog on the set; true with the new set on OK.
bool editaCodigosImpresion(Fuente &fuente, QWidget *parent = nullptr);

} // namespace cardo
