#pragma once

#include "catalogos/conceptos.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

#include <QString>

#include <optional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class DmCatalogos;
class MemoTabla;
class VelaDBEdit;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDBNumero;

// The edit dialog of a payroll concept ("cdsConceptoDetalle", opened by the concepts' add and
// modify): the number and description over eight tabs (general flags, the calculation formulas,
// the exempt and individual tax formulas, the SAT classification, the receipt, the note with its
// document and the authorization of the concept's versions, the limits and the access groups).
//
// What is enabled follows the record: the number only while inserting; a system concept (1000 and
// above) keeps its description, condition, receipt formula, limits and access closed; the
// perception flags follow the type; the SAT types follow their classes and the bridge concept the
// treatment; a concept of a reserved identity keeps its properties closed to users without the
// special permission (and an identity that cannot be found keeps them closed too). A user without
// the concepts' modify right sees everything closed but the memos (read-only, to scroll and copy)
// and "Ver Documento". The version record is read once per concept shown, after each save and
// after an authorization, never per keystroke.
class EditCatConceptos final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 144;
    static constexpr int kAyuda = 60621;
    static constexpr int kEntidad = 50;

    explicit EditCatConceptos(DmCatalogos &dm, QWidget *parent = nullptr);
    ~EditCatConceptos() override;

    QWidget *control(const QString &campo) const;
    QAbstractButton *botonFormula(const QString &campo) const;
    QTabWidget *paginas() const { return m_paginas; }
    QGroupBox *grupo(const QString &nombre) const;
    QPushButton *autorizar() const { return m_autorizar; }
    QPushButton *asignarGrupos() const { return m_asignarGrupos; }
    QRadioButton *todosGrupos() const { return m_todos; }
    QRadioButton *algunosGrupos() const { return m_algunos; }
    QLineEdit *versionCampo(const char *campo) const;
    QPushButton *botonDocumento(const char *nombre) const;
    QLabel *archivoDocumento() const { return m_archivo; }
    // The record may be changed by the user (the concepts' modify right).
    bool soloLectura() const { return m_soloLectura; }
    // The properties that the identity rule leaves open, and whether the identity may change.
    bool propiedadesEditables() const { return m_propiedades; }
    bool identidadCambiable() const { return m_identidadCambiable; }
    // Reads the version record and list again (the server).
    void refrescaAutorizacion();
    // The identity search of the identity lookup: the offered identities for this concept, the
    // assignment of the one chosen. False when nothing was chosen.
    bool buscaIdentidad(QString &codigo, QString &descripcion);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void habilitaControles() override;
    void escribirCambios() override;
    void doLookup() override;
    void imprimirForma() override;

private:
    void cambioRegistro(const Field *campo);
    void pon(QWidget *w, bool on);
    void reglaSistema();
    void reglaPercepcion(int tipo);
    void reglaSat();
    void reglaTimbrado(bool timbra);
    void reglaAcceso();
    void reglaIdentidad();
    void reglaSoloLectura();
    void cambioTipo();
    void tratamiento();
    void asignaIdentidad(int identidad);
    void editaFormula(const QString &campo);
    void muestraDocumento();
    void agregaDocumento(bool nuevo);
    void borraDocumento();
    void eligeAcceso(bool algunos);
    void eligeGrupos();
    void autorizaConfiguracion();
    void avisosDespuesDeGrabar();
    bool enEdicion();
    bool usuarioConcepto() const;
    int valorCombo(const char *campo) const;
    bool marcado(const char *campo) const;

    DmCatalogos &m_dm;
    QTabWidget *m_paginas;
    std::vector<QWidget *> m_controles;
    std::vector<std::pair<QWidget *, QLabel *>> m_etiquetas;
    std::vector<std::pair<QString, QAbstractButton *>> m_formulas;
    std::vector<QGroupBox *> m_grupos;
    std::vector<std::pair<QString, QLineEdit *>> m_version;
    std::vector<std::pair<QString, QPushButton *>> m_documento;
    QLabel *m_archivo;
    QLabel *m_tipoArchivo;
    QPushButton *m_autorizar;
    QRadioButton *m_todos;
    QRadioButton *m_algunos;
    QPushButton *m_asignarGrupos;
    bool m_soloLectura = false;
    bool m_propiedades = true;
    bool m_identidadCambiable = true;
    bool m_navegando = false;
    bool m_asignandoIdentidad = false;
    // The concept whose version record was read last; the identity whose absence was told.
    std::optional<int> m_versionLeida;
    std::optional<int> m_identidadAvisada;
};

// The choice of the user groups that may capture exceptions of a concept: every group but the
// administrators', checked when the concept's list holds it (a code without a group shows as
// " ???"). OK writes the checked codes, in list order, into CO_GPO_ACC of the data set given.
class CatConGposAcceso final : public VelaDlgModal
{
    Q_OBJECT
public:
    CatConGposAcceso(DmCatalogos &dm, ClientDataSet &concepto, QWidget *parent = nullptr);

    QListWidget *niveles() const { return m_niveles; }
    QPushButton *prender() const { return m_prender; }
    QPushButton *apagar() const { return m_apagar; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marcaTodos(bool marca);

    DmCatalogos &m_dm;
    ClientDataSet &m_concepto;
    std::vector<GrupoConcepto> m_lista;
    QListWidget *m_niveles;
    QPushButton *m_prender;
    QPushButton *m_apagar;
};

} // namespace cardo
