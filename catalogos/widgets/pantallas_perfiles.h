#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/tablas/pantalla_tabla.h"

class QComboBox;
class QPushButton;

namespace cardo {

class DmCatalogos;
class VelaDBKeyLookup;
class VelaKeyLookup;

// The profile sections, or the fields of the section chosen above the grid, in their order, with
// "Subir Registro" and "Bajar Registro" (the modify right; enabled while there are rows).
class PantallaOrdenPerfil final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaOrdenPerfil(DmCatalogos &dm, ConfigPantallaTabla config, bool campos, QWidget *parent = nullptr);
    QPushButton *subir() const { return m_subir; }
    QPushButton *bajar() const { return m_bajar; }
    // The section chooser of the fields screen; nullptr on the sections screen.
    QComboBox *seccion() const { return m_seccion; }
    void mueve(bool sube);

protected:
    void conectaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;

private:
    void habilita();
    void eligeSeccion();
    QString seccionElegida() const;

    DmCatalogos &m_dm;
    bool m_campos;
    QComboBox *m_seccion = nullptr;
    QPushButton *m_subir;
    QPushButton *m_bajar;
};

// The positions with a profile, with "Copiar Perfil" (the add right; enabled while there are rows).
class PantallaPerfilesPuesto final : public PantallaTabla
{
    Q_OBJECT
public:
    PantallaPerfilesPuesto(DmCatalogos &dm, ConfigPantallaTabla config, QWidget *parent = nullptr);
    QPushButton *copiar() const { return m_copiar; }
    void copiaPerfil();

private:
    void habilita();

    DmCatalogos &m_dm;
    QPushButton *m_copiar;
};

// "Copiar Perfil": the profile of one position copied to a position with none; the copy opens.
class CopiaPerfil final : public VelaDlgModal
{
    Q_OBJECT
public:
    CopiaPerfil(DmCatalogos &dm, const QString &puesto, QWidget *parent = nullptr);
    VelaKeyLookup *perfil() const { return m_perfil; }
    VelaKeyLookup *puesto() const { return m_puesto; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    DmCatalogos &m_dm;
    QString m_fuente;
    VelaKeyLookup *m_perfil;
    VelaKeyLookup *m_puesto;
};

// The profile screens of the catalogue kit's table; nullptr for another registry class.
PantallaTabla *creaPantallaPerfiles(DmCatalogos &dm, const QString &clase, ConfigPantallaTabla &config,
                                    QWidget *owner);

} // namespace cardo
