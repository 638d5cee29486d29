#pragma once

#include "foundation/vela_params.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/tablas/pantalla_tabla.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace cardo {

class DmCatalogos;
class VelaDBFecha;
class VelaDBKeyLookup;
class VelaFecha;
class VelaKeyLookup;
class VelaNumero;

// "Factores de Valuación" and "Subfactores de Valuación": the factors (or subfactors) of the active
// template, chosen above the grid with its points. Only a template in design takes new ones, loses
// them or has them reordered; any template's may be modified.
class PantallaValFactores final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaValFactores(DmCatalogos &dm, ConfigPantallaTabla config, bool subfactores,
                        QWidget *parent = nullptr);

    VelaKeyLookup *plantilla() const { return m_plantilla; }
    VelaNumero *puntos() const { return m_puntos; }
    QPushButton *subir() const { return m_subir; }
    QPushButton *bajar() const { return m_bajar; }
    // The order buttons: the current row one place up (eSubir) or down.
    void cambiaOrden(bool subir);

protected:
    void conectaDatos() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;

private:
    void eligePlantilla();
    void muestraPuntos();
    void habilitaOrden();

    DmCatalogos &m_dm;
    bool m_subfactores;
    VelaKeyLookup *m_plantilla;
    VelaNumero *m_puntos;
    QPushButton *m_subir;
    QPushButton *m_bajar;
};

// "Valuaciones de Puesto": the valuations of the active template in a date range, the latest,
// earlier or all of each position. Only a released template's valuations are added, changed,
// deleted or copied.
class PantallaValuaciones final : public PantallaTabla
{
    Q_OBJECT
public:
    static constexpr int kBitCopiar = 32;

    PantallaValuaciones(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);

    VelaKeyLookup *plantilla() const { return m_plantilla; }
    QComboBox *historial() const { return m_historial; }
    VelaFecha *inicial() const { return m_inicial; }
    VelaFecha * final() const { return m_final; }
    QPushButton *copiar() const { return m_copiar; }
    // The parameters of the last refresh.
    const VelaParams &parametros() const { return m_parametros; }
    void copiaValuacion();

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    bool liberada(QString &mensaje, const char *accion) const;
    void habilitaCopiar();
    void abreAgregaCopia(bool agregando);

    DmCatalogos &m_dm;
    VelaParams m_parametros;
    VelaKeyLookup *m_plantilla;
    QComboBox *m_historial;
    VelaFecha *m_inicial;
    VelaFecha *m_final;
    QPushButton *m_copiar;
    bool m_mostrado = false;
};

// "Crear Valuación de Puestos" / "Copiar Valuación de Puestos": the position and date of a new
// valuation of the active template, or of the copy of the current one. Whatever is left pending
// when it closes is cancelled.
class AgregaCopiaVal final : public VelaDlgModal
{
    Q_OBJECT
public:
    AgregaCopiaVal(DmCatalogos &dm, bool agregando, QWidget *parent = nullptr);
    ~AgregaCopiaVal() override;

    VelaDBKeyLookup *puesto() const { return m_puesto; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmCatalogos &m_dm;
    bool m_agregando;
    DataSource *m_fuente;
    QWidget *m_copiarDe;
    QLabel *m_plantilla;
    QLabel *m_origenPuesto;
    QLabel *m_origenFecha;
    QLabel *m_origenFolio;
    VelaDBKeyLookup *m_puesto;
    VelaDBFecha *m_fecha;
    int m_folioOrigen = 0;
};

} // namespace cardo
