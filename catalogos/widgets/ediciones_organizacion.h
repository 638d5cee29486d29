#pragma once

#include "server_api/catalogos/catalogos_numeros.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/base_edicion_renglon.h"
#include "ui/tablas/selector_confidencialidad.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class QDialog;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class DataSource;
class DmCatalogos;
class MemoTabla;
class VelaDbGrid;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaLookupDataSet;

// What the dialogs of positions, shifts, classifications, contract types, fixed perceptions and
// employer registrations need from the session, asked again at each showing so that they follow
// the company open at the time: its confidentiality levels, its named organisation levels, its
// settings and the lookup tables' data sets by name ("cdsNivel1", "cdsTipoJornadaSat").
struct ContextoEdicionOrganizacion final
{
    FuenteConfidencialidad fuente;
    // The count of consecutive named organisation levels from level 1 (at most 9) and the name
    // of each.
    std::function<int()> numNiveles;
    std::function<QString(int nivel)> nombreNivel;
    std::function<int(int global)> globalEntero;
    std::function<bool(int global)> globalBooleano;
    std::function<QString(int global)> globalTexto;
    std::function<VelaLookupDataSet *(const QString &nombre)> tabla;
};

// The data controls of one dialog, each named after its field; they bind by that name.
class ControlesOrganizacion final
{
public:
    void agrega(QWidget *w) { m_controles.push_back(w); }
    QWidget *control(const QString &campo) const;
    const std::vector<QWidget *> &lista() const { return m_controles; }
    // Binds every control, the key lookups among them, to the data source.
    void enlaza(DataSource *fuente) const;

private:
    std::vector<QWidget *> m_controles;
};

// The edit dialog of a position: header (code, description, active), the pages "Generales",
// "Contratación", "Areas" (the company's named organisation levels, as many as it names and
// captioned with their names, read at each showing), "Salario", "Organigrama", "SAT", "STPS",
// "Confidencialidad" and "Grupo Competencias" (the groups of the position on screen, none and
// disabled while a new position is inserted), and the buttons "Percepciones Fijas" and
// "Herramientas", open only with the modify right (read at each showing) while nothing is pending.
class EditCatPuestos final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 136;
    static constexpr int kAyuda = 60611;
    static constexpr int kGlobalAreas = 139;
    static constexpr int kGlobalSupervisores = 288;
    static constexpr const char *kNoImplementada = "Esta opción no ha sido implementada";

    EditCatPuestos(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent = nullptr);
    ~EditCatPuestos() override;

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QTabWidget *paginas() const { return m_paginas; }
    QLabel *etiquetaNivel(int nivel) const { return m_etiquetasNivel[std::size_t(nivel - 1)]; }
    VelaDBKeyLookup *lookupNivel(int nivel) const { return m_nivel[std::size_t(nivel - 1)]; }
    QLabel *etiquetaArea() const { return m_etiquetaArea; }
    VelaDbGrid *gridGrupos() const { return m_gridGrupos; }
    QPushButton *agregaGrupo() const { return m_agregaGrupo; }
    QPushButton *borraGrupo() const { return m_borraGrupo; }
    QPushButton *modificaGrupo() const { return m_modificaGrupo; }
    QPushButton *percepcionesFijas() const { return m_percepciones; }
    QPushButton *herramientas() const { return m_herramientas; }
    SelectorConfidencialidad *confidencialidad() const { return m_confidencialidad; }
    bool tieneDerecho() const { return m_tieneDerecho; }

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    void muestraNiveles();
    void filtraGrupos();
    void habilitaGrupos();
    void agregaRenglonGrupo();
    void modificaRenglonGrupo();
    void borraRenglonGrupo();

    DmCatalogos &m_dm;
    const ContextoEdicionOrganizacion &m_contexto;
    ControlesOrganizacion m_controles;
    QTabWidget *m_paginas;
    std::array<QLabel *, 9> m_etiquetasNivel{};
    std::array<VelaDBKeyLookup *, 9> m_nivel{};
    std::vector<std::pair<VelaDBKeyLookup *, QString>> m_lookups;
    QLabel *m_etiquetaArea;
    CheckTabla *m_creaSup;
    DataSource *m_dsGrupos;
    VelaDbGrid *m_gridGrupos;
    QPushButton *m_agregaGrupo;
    QPushButton *m_borraGrupo;
    QPushButton *m_modificaGrupo;
    QPushButton *m_percepciones;
    QPushButton *m_herramientas;
    SelectorConfidencialidad *m_confidencialidad;
    bool m_tieneDerecho = false;
    // The position whose groups the grid shows; compared as a value, never spliced into a filter.
    QString m_puestoGrupos;
    QString m_gruposIlegibles; // why the competency groups could not be read; empty when they were
};

// The edit dialog of a shift: header (code with "Mostrar Calendario del Turno", description,
// active) and the pages "Generales", "Horarios" (a row per weekday from the company's first day
// of the week), "Rítmicos" (the pattern, limited to what the field stores, and the rhythm start,
// open only with a pattern) and "Confidencialidad". The vacation values are open only while the
// company uses them (setting 127).
class EditCatTurnos final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 139;
    static constexpr int kAyuda = 60614;
    static constexpr int kGlobalPrimerDia = 40;
    static constexpr int kGlobalVacaciones = 127;
    // The stored length of a pattern when the field gives none.
    static constexpr int kLargoPatron = 255;

    EditCatTurnos(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent = nullptr);
    ~EditCatTurnos() override;

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QTabWidget *paginas() const { return m_paginas; }
    QLabel *etiquetaDia(int fila) const { return m_dias[std::size_t(fila - 1)]; }
    const std::vector<QWidget *> &vacaciones() const { return m_vacaciones; }
    QLabel *etiquetaRitmo() const { return m_etiquetaRitmo; }
    MemoTabla *patron() const { return m_patron; }
    QPushButton *calendario() const { return m_calendario; }
    SelectorConfidencialidad *confidencialidad() const { return m_confidencialidad; }
    int largoPatron() const;

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    void habilitaRitmo();

    DmCatalogos &m_dm;
    const ContextoEdicionOrganizacion &m_contexto;
    ControlesOrganizacion m_controles;
    QTabWidget *m_paginas;
    std::array<QLabel *, 7> m_dias{};
    std::vector<VelaDBKeyLookup *> m_horarios;
    VelaDBKeyLookup *m_satJornada;
    std::vector<QWidget *> m_vacaciones;
    MemoTabla *m_patron;
    QLabel *m_etiquetaRitmo;
    QPushButton *m_calendario;
    SelectorConfidencialidad *m_confidencialidad;
};

// The edit dialog of a classification: pages "Generales" (with its salary and sub-account),
// "Percepciones" (five fixed perceptions) and "Confidencialidad".
class EditCatClasifi final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 137;
    static constexpr int kAyuda = 60612;
    EditCatClasifi(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent = nullptr);
    ~EditCatClasifi() override;
    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QTabWidget *paginas() const { return m_paginas; }
    SelectorConfidencialidad *confidencialidad() const { return m_confidencialidad; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
    QTabWidget *m_paginas;
    std::vector<VelaDBKeyLookup *> m_percepciones;
    SelectorConfidencialidad *m_confidencialidad;
};

// The edit dialog of a contract type: pages "Generales" (with its duration in days),
// "Confidencialidad" and "SAT" (the SAT contract class).
class EditCatContratos final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 142;
    static constexpr int kAyuda = 60617;
    EditCatContratos(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent = nullptr);
    ~EditCatContratos() override;
    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QTabWidget *paginas() const { return m_paginas; }
    SelectorConfidencialidad *confidencialidad() const { return m_confidencialidad; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    DmCatalogos &m_dm;
    const ContextoEdicionOrganizacion &m_contexto;
    ControlesOrganizacion m_controles;
    QTabWidget *m_paginas;
    VelaDBKeyLookup *m_sat;
    SelectorConfidencialidad *m_confidencialidad;
};

// The edit dialog of a fixed perception: a daily amount or a percentage of salary with its daily
// cap (only the controls of the kind chosen are open), and its IMSS and income-tax treatment.
class EditCatOtrasPer final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 138;
    static constexpr int kAyuda = 60613;
    explicit EditCatOtrasPer(DmCatalogos &dm, QWidget *parent = nullptr);
    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QLabel *etiqueta(const QString &campo) const;

protected:
    void conectaDatos() override;
    void doLookup() override;

private:
    void aplicaTipo();

    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
    std::vector<std::pair<QWidget *, QLabel *>> m_etiquetas;
};

// The edit dialog of an employer registration: header (code, active, description), pages
// "Generales", "Prima de Riesgo" (class, fraction, open only with a class, and the premium rows),
// "STPS" (the plan folio open only when a plan box is ticked) and "Confidencialidad".
class EditCatRPatron final : public BaseEdicionRenglon
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 148;
    static constexpr int kAyuda = 60631;
    EditCatRPatron(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent = nullptr);
    ~EditCatRPatron() override;
    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QLabel *etiqueta(const QString &campo) const;
    SelectorConfidencialidad *confidencialidad() const { return m_confidencialidad; }

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    void aplicaReglas();

    DmCatalogos &m_dm;
    const ContextoEdicionOrganizacion &m_contexto;
    ControlesOrganizacion m_controles;
    std::vector<std::pair<QWidget *, QLabel *>> m_etiquetas;
    VelaDBKeyLookup *m_razon;
    VelaDBKeyLookup *m_entidad;
    SelectorConfidencialidad *m_confidencialidad;
};

// The dialog of "cdsPuestos", "cdsTurnos", "cdsClasifi", "cdsContratos", "cdsOtrasPer" or
// "cdsRPatron"; nullptr for another data set.
QDialog *creaEdicionOrganizacion(DmCatalogos &dm, const QString &dataSet);
// Gives those dialogs what they read from the session.
// The context the shell installed (the training dialogs read the lookup tables through it).
const ContextoEdicionOrganizacion &contextoEdicionOrganizacion(DmCatalogos &dm);
void instalaEdicionOrganizacion(DmCatalogos &dm, ContextoEdicionOrganizacion contexto);

} // namespace cardo
