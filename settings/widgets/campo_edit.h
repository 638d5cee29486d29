#pragma once

#include "settings/lista_campos.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>

class QCheckBox;
class QLabel;

namespace cardo {

class VelaEdit;
class VelaFecha;
class VelaKeyLookup;
class VelaLookupDataSet;
class VelaNumero;

// The properties of one additional field: its caption, whether it is required and the default
// value of a new employee, entered in the control that suits the field's kind. A warning tells
// when the fields of the group no longer fit the page.
class CampoEdit final : public VelaDlgModal
{
    Q_OBJECT
public:
    // The lookup table of an entity number (nullptr: none).
    using EntidadLookup = std::function<VelaLookupDataSet *(int entidad)>;

    explicit CampoEdit(EntidadLookup entidad, QWidget *parent = nullptr);

    // The field shown and, on OK, changed; it must outlive the showing.
    void setCampo(CampoAdicional *campo) { m_campo = campo; }
    void setExcedeAlto(bool excede) { m_excedeAlto = excede; }

    VelaEdit *letrero() const { return m_letrero; }
    QCheckBox *obligatorio() const { return m_obligatorio; }
    VelaEdit *formulaTexto() const { return m_texto; }
    VelaNumero *formulaNumero() const { return m_numero; }
    QCheckBox *formulaBool() const { return m_bool; }
    VelaFecha *formulaFecha() const { return m_fecha; }
    VelaKeyLookup *formulaTabla() const { return m_tabla; }
    QLabel *excede() const { return m_excede; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    EntidadLookup m_entidad;
    CampoAdicional *m_campo = nullptr;
    bool m_excedeAlto = false;
    VelaEdit *m_letrero;
    QCheckBox *m_obligatorio;
    QLabel *m_etiquetaDefault;
    VelaEdit *m_texto;
    VelaNumero *m_numero;
    QCheckBox *m_bool;
    VelaFecha *m_fecha;
    VelaKeyLookup *m_tabla;
    QLabel *m_excede;
};

} // namespace cardo
