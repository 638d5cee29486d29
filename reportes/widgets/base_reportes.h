#pragma once

#include "reportes/definicion_listado.h"
#include "reportes/diccion_record.h"
#include "ui/core/vela_dlg_modal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace cardo {

class ClientDataSet;
class DmReportes;
class PanelRangoFiltro;

// What the report editors ask of the rest of the program.
// A page that another module puts in the editor: told the report whenever the editor shows one
// (nuevo while the report is being inserted and has no number yet).
class PaginaEditorExterna
{
public:
    virtual ~PaginaEditorExterna() = default;
    virtual QWidget *widget() = 0;
    virtual void muestraReporte(int reporte, const QString &nombre, bool nuevo) = 0;
    // Follows the editor's mode: off while the report is being inserted or cannot be saved.
    virtual void habilita(bool) {}
    // Writes what the page edits into the data that the report's save sends, just before it.
    virtual void grabaConReporte(int) {}
    // The session's user was just subscribed to the report from the editor's tool bar.
    virtual void suscritoPropio() {}
    // Told of every change that the report's save keeps.
    std::function<void()> alCambiar;
};

struct ServiciosEditorReportes final
{
    // The page "Suscripciones" of the editors that run a query; none when not given.
    std::function<std::unique_ptr<PaginaEditorExterna>(QWidget *padre)> paginaSuscripciones;
    // The dictionary's field chooser for the entity; a record with clasifi -1 when nothing was chosen.
    std::function<DiccionRecord(int entidad)> escogeCampo;
    // The formula builder over the text, with the report's parameter names; true when accepted.
    std::function<bool(int entidad, QString &formula, const QStringList &parametros)> editaFormula;
    // The report classifications: name and code.
    std::function<QList<std::pair<QString, int>>()> clasificaciones;
    // The program may change classifications and main tables (not the supervisors' program).
    std::function<bool()> modoCardo;
    // The session works in the supervisors' mode; unset: it does not.
    std::function<bool()> modoSuper;
    // The group's rights mask on a report classification; unset: none.
    std::function<int(int clasifi)> derechosClasifi;
    // The stored conditions' codes a filter may use.
    std::function<QStringList()> condiciones;
};

// The base of the report editors: the report that the report data module holds in cdsEditReporte
// (header) and cdsCampoRep (items), edited on the pages "Generales", "Orden" and "Filtros" (with
// "Filtros Especiales"); "&Guardar" writes the header and rebuilds every item row from the lists;
// "Guardar Como...", "Agregar a Mis Favoritos" and the status bar of the report's virtual
// classifications. The mode follows the header's state (browse, edit, insert) and every edit of
// an item flags the report as changed; closing a changed report asks whether to save it. A failed
// check shows its page and control and its message. Read-only editors save nothing; print-only
// ones show only the pages a run needs.
class BaseReportes : public VelaDlgModal
{
    Q_OBJECT
public:
    enum Modo { moInactivo = 0, moConsulta = 1, moEdicion = 2, moAlta = 3 };

    BaseReportes(DmReportes &dm, ServiciosEditorReportes servicios, QWidget *parent = nullptr);
    ~BaseReportes() override;

    bool soloLectura() const { return m_soloLectura; }
    void setSoloLectura(bool on) { m_soloLectura = on; }
    bool soloImpresion() const { return m_soloImpresion; }
    void setSoloImpresion(bool on) { m_soloImpresion = on; }

    // Reads the header and items into the pages.
    void conecta();
    // Saves header and items; true when the server took them.
    bool grabar();
    // "Guardar Como...": the report stored again under another name.
    bool guardarComo(const QString &nombre);
    void agregaFavoritos();
    // "Suscribirse a un Reporte": the session's user subscribed to the report at once.
    void suscribirse();
    // The session's user may subscribe (oneself) and others (otros) to the report: group 1
    // always; otherwise the author lock and the modify bit of the classification the report had
    // when the editor showed it, and the rights of each kind asked for.
    bool puedeSuscribir(bool propio, bool otros) const;
    int modo() const { return m_modo; }
    void marcaCambio();

    DefinicionListado &definicion() { return m_def; }
    DmReportes &dm() { return m_dm; }
    int entidad() const;

    // Shows the page and control of the failed check and its message.
    void muestraErrorEnPagina(const ErrorEnPagina &error);
    QWidget *pagina(PaginaEditor pagina) const;

    QTabWidget *paginas() const { return m_paginas; }
    QLineEdit *nombre() const { return m_nombre; }
    QPlainTextEdit *titulo() const { return m_titulo; }
    QComboBox *clasificacion() const { return m_clasifi; }
    QListWidget *lbOrden() const { return m_lbOrden; }
    QListWidget *lbFiltros() const { return m_lbFiltros; }
    PanelRangoFiltro *panelFiltro() const { return m_panelFiltro; }
    QPlainTextEdit *filtroEspecial() const { return m_reFiltro; }
    QPushButton *guardarComoBtn() const { return m_guardarComoBtn; }
    QPushButton *favoritosBtn() const { return m_favoritosBtn; }
    QPushButton *suscribirseBtn() const { return m_suscribirseBtn; }
    QPushButton *imprimirBtn() const { return m_imprimirBtn; }
    QPushButton *preliminarBtn() const { return m_preliminarBtn; }
    QLabel *estado(int panel) const;

    void agregaOrden();
    void agregaFormulaOrden();
    void borraOrden();
    void agregaFiltro();
    void borraFiltro();

    void reject() override;
    void accept() override;

protected:
    // The descendants' pages and lists.
    void agregaPagina(QWidget *pagina, const QString &titulo, PaginaEditor clave, int indice = -1);
    // The subscriptions of the editors that run a query: the tool bar's "Suscribirse a un
    // Reporte", and the page "Suscripciones" of the services, when there is one, after the others.
    void agregaPaginaSuscripciones();
    virtual void cargaListas();
    virtual void grabaControles() {}
    // The items read into the lists, and the lists written back into the items (a listing
    // rewrites every row; a journal keeps its account rows).
    virtual void cargaDefinicion(ClientDataSet &items);
    virtual void grabaItems(ClientDataSet &items, int reporte);
    virtual void ejecutaReporte(int pantalla);
    // The page shown first, and whether a page shows in print-only mode.
    virtual PaginaEditor paginaInicial() const { return PaginaEditor::peFiltros; }
    virtual void habilitaControles();
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void setModo(int modo);
    bool m_conectando = false;
    ServiciosEditorReportes m_servicios;
    std::unique_ptr<PaginaEditorExterna> m_suscripciones;
    QStringList nombresParametros() const;
    bool editaFormula(QString &formula);

    static void subeBaja(QListWidget *lista, int delta, const std::function<void(int, int)> &intercambia);

private:
    bool preguntaCerrar();
    void muestraTitulo();
    // The subscriptions page on the report as it now is.
    void muestraSuscripciones();
    void muestraClasificaciones();
    void muestraOrden(int fila);
    void guardaOrden();
    void muestraFiltro(int fila);
    void refrescaOrden();
    void refrescaFiltros();

    DmReportes &m_dm;
    DefinicionListado m_def;
    int m_modo = moInactivo;
    bool m_soloLectura = false;
    bool m_soloImpresion = false;
    std::vector<std::pair<PaginaEditor, QWidget *>> m_claves;
    QList<std::pair<QString, int>> m_listaClasifi;

    QTabWidget *m_paginas;
    QTabWidget *m_subFiltros;
    QLabel *m_codigo;
    QLineEdit *m_nombre;
    QPlainTextEdit *m_titulo;
    QComboBox *m_clasifi;
    QCheckBox *m_candado;
    QListWidget *m_lbOrden;
    QLineEdit *m_tituloOrden;
    QLineEdit *m_formulaOrden;
    QToolButton *m_bFormulaOrden;
    QRadioButton *m_ascendente;
    QRadioButton *m_descendente;
    QPushButton *m_borraOrden;
    QListWidget *m_lbFiltros;
    QLineEdit *m_formulaFiltro;
    PanelRangoFiltro *m_panelFiltro;
    QPushButton *m_borraFiltro;
    QComboBox *m_condicion;
    QPlainTextEdit *m_reFiltro;
    QPushButton *m_imprimirBtn;
    QPushButton *m_preliminarBtn;
    QPushButton *m_guardarComoBtn;
    QPushButton *m_favoritosBtn;
    QPushButton *m_suscribirseBtn;
    bool m_conSuscripciones = false;
    int m_clasificacionActiva = 0;
    QLabel *m_estado[3];
};

} // namespace cardo
