#pragma once

#include "process/widgets/cx_base_wizard.h"
#include "ui/forms/base_edicion.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cardo {

class DataSource;
class DmCatalogos;
class VelaDBKeyCombo;
class VelaDbGrid;
class VelaDBKeyLookup;

// The edit dialog of a profile section: code, name, English name, number, text and its order,
// which the server gives.
class EditSeccionPerfil final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 512;
    static constexpr int kAyuda = 270000;
    explicit EditSeccionPerfil(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;

protected:
    void conectaDatos() override;

private:
    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
};

// The edit dialog of a field of a profile section: its caption, the description column it edits,
// how it is captured, the width of a text and the values of a combo or a list. The width is
// offered for texts only, the values for combos and lists only.
class EditCamposPerfil final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 513;
    static constexpr int kAyuda = 271000;
    explicit EditCamposPerfil(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;
    QLabel *etiquetaLimite() const { return m_etiquetaLimite; }
    QLabel *etiquetaValores() const { return m_etiquetaValores; }

protected:
    void conectaDatos() override;

private:
    void habilitaPorControl();

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    VelaDBKeyCombo *m_control = nullptr;
    QLabel *m_etiquetaLimite = nullptr;
    QLabel *m_etiquetaValores = nullptr;
};

// The sex of a profile as three choices ("Indistinto" writes an empty value), shared by the
// profile dialog and the wizard.
class SexoPerfil final : public QWidget
{
    Q_OBJECT
public:
    explicit SexoPerfil(DataSource *fuente, QWidget *parent = nullptr);
    // The choice's value: "I", "M" or "F".
    QString valor() const;
    void muestra();

private:
    DataSource *m_fuente;
    QButtonGroup *m_grupo;
};

// The profile of a position: its general texts, its requirements and, on "Descripción", the list
// of sections beside the grid of the profile's description rows of the chosen section, with the
// buttons that add, modify, delete and move those rows.
class EditPerfil final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 522;
    static constexpr int kAyuda = 268000;
    explicit EditPerfil(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;
    QTabWidget *paginas() const { return m_paginas; }
    QListWidget *secciones() const { return m_secciones; }
    VelaDbGrid *grid() const { return m_grid; }
    QPushButton *agregarReg() const { return m_agregar; }
    QPushButton *modificarReg() const { return m_modificar; }
    QPushButton *borrarReg() const { return m_borrar; }
    QPushButton *arriba() const { return m_arriba; }
    QPushButton *abajo() const { return m_abajo; }
    // Makes the section of the list's row current (as a click on it does).
    void seleccionaSeccion(int renglon);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void llenaSecciones();
    void construyeGrid();
    bool revisaRenglones(bool hayDatos, const QString &sinDatos, const QString &sinPermiso);
    void agregaRenglon();
    void modificaRenglon();
    void borraRenglon();
    void mueveRenglon(int tag);

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    QTabWidget *m_paginas;
    QListWidget *m_secciones;
    VelaDbGrid *m_grid;
    QPushButton *m_agregar;
    QPushButton *m_modificar;
    QPushButton *m_borrar;
    QPushButton *m_arriba;
    QPushButton *m_abajo;
    SexoPerfil *m_sexo;
};

// A description row of a profile, with the controls that the additional-fields form builder makes
// from the fields of the current section. Built for one section and freed when it closes.
class EditDescPerfil final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 522;
    static constexpr int kAyuda = 269000;
    explicit EditDescPerfil(DmCatalogos &dm, QWidget *parent = nullptr);
    QTabWidget *paginas() const { return m_paginas; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    DmCatalogos &m_dm;
    QTabWidget *m_paginas;
};

// The new-profile wizard over the row appended to the profiles: the position, its date and control
// codes; the general description, the objectives and the posting text; the requirements; and the
// summary. The position must be given and have no profile yet. Running it saves the profile.
class WizPerfil final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 273000;
    explicit WizPerfil(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const;
    VelaDBKeyLookup *puesto() const { return m_puesto; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;
    void terminaWizard() override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraPuesto();
    QString nombrePuesto() const;

    DmCatalogos &m_dm;
    DataSource *m_fuente;
    std::vector<QWidget *> m_controles;
    std::vector<QLabel *> m_encabezados;
    VelaDBKeyLookup *m_puesto;
    VelaDBKeyCombo *m_estudio = nullptr;
    SexoPerfil *m_sexo = nullptr;
    bool m_grabado = false;
};

// Opens the dialogs of this file for their data sets; nullptr for another data set.
QDialog *creaDialogoPerfiles(DmCatalogos &dm, const QString &dataSet);
// The description-row dialog (built again on each opening) and the new-profile wizard.
void instalaEdicionPerfiles(DmCatalogos &dm);
void liberaEdicionPerfiles();

} // namespace cardo
