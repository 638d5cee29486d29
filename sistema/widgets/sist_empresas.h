#pragma once

#include "ui/forms/base_edicion.h"
#include "ui/tablas/pantalla_tabla.h"
#include "ui/tablas/selector_confidencialidad.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

namespace cardo {

class CheckTabla;
class DmSistema;
class VelaDBEdit;
class VelaDBKeyLookup;

// "Empresas": the companies that users can open, each with its database.
ConfigPantallaTabla configPantallaEmpresas(DmSistema &dm);

// The level chooser: from the company's levels and the lines "code=description" offered, the
// levels chosen (the ones passed in when cancelled).
using EligeConfidencialidad = std::function<QString(const QString &actuales, const QStringList &valores,
                                                    bool catalogo, const QString &confidencialidad)>;

// The dialog of one company: code, name, database, badge digit, the report classification the
// kiosk offers, the cafeteria and gatehouse switches and the confidentiality levels that apply to
// the company. The company's checks and its save are the companies data set's.
class SistEditEmpresas final : public BaseEdicion
{
    Q_OBJECT
public:
    SistEditEmpresas(DmSistema &sistema, EligeConfidencialidad elige, QWidget *parent = nullptr);

    static QString clase() { return QStringLiteral("SistEditEmpresas"); }

    VelaDBEdit *codigo() const { return m_codigo; }
    VelaDBEdit *nombre() const { return m_nombre; }
    VelaDBKeyLookup *baseDatos() const { return m_baseDatos; }
    VelaDBEdit *digito() const { return m_digito; }
    QComboBox *kiosco() const { return m_kiosco; }
    CheckTabla *usaCafeteria() const { return m_cafeteria; }
    CheckTabla *usaCaseta() const { return m_caseta; }
    SelectorConfidencialidad *confidencialidad() const { return m_confidencialidad; }
    // The lines "code=description" of every confidentiality level, as the dialog loaded them.
    const QStringList &valoresConfidencialidad() const
    {
        return m_confidencialidad->valoresConfidencialidad();
    }

protected:
    void conectaDatos() override;
    void agregar() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void llenaKiosco();
    void muestraKiosco();
    void kioscoCambio();
    QStringList lineasNiveles();

    DmSistema &m_sistema;
    VelaDBEdit *m_codigo;
    VelaDBEdit *m_nombre;
    VelaDBKeyLookup *m_baseDatos;
    VelaDBEdit *m_digito;
    QComboBox *m_kiosco;
    CheckTabla *m_cafeteria;
    CheckTabla *m_caseta;
    SelectorConfidencialidad *m_confidencialidad;
    bool m_llenando = false;
};

} // namespace cardo
