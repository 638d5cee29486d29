#pragma once

#include "reportes/widgets/base_reportes.h"
#include "reportes/widgets/corrida_listado.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace cardo {

class PanelCampoListado;

// What the listing editor asks of the rest of the program beyond the common editor's services.
struct ServiciosListados final
{
    ContextoCorridaListado corrida;
    // The main-table dialog (true with the chosen table) and the warning of the items that do not
    // fit it (true to go on).
    std::function<bool(int &entidad, int clasifi, bool cambiaClasificacion)> escogeTablaPrincipal;
    std::function<bool(const QStringList &bitacora)> confirmaIncompatibles;
    EntidadValida entidadValida;
    // The dictionary's table of an entity among the classifications' tables: false when it does
    // not know it; else its table name and whether it carries the confidentiality level.
    std::function<bool(int entidad, QString &tabla, bool &nivel0)> tablaDeEntidad;
    std::function<QString(int entidad)> nombreEntidad;
    // The installed printers (the default one first) and the default one's name; none: no printers.
    std::function<QStringList()> impresoras;
    // Opens the template in the forms designer; false with the reason.
    std::function<bool(const QString &plantilla, QString &error)> abreDisenador;
};

// The editor and runner of listing reports: the common pages plus "Lista de Campos" (each field
// with its total operation, formulas and separator lines), "Grupos" (the company-level group
// always first, each group's flags and its header and footer items), "Parámetros" (at most ten)
// and "Impresora" (the output settings kept in the header). "Imprimir", "Preliminar" and
// "Gráfica" run the listing; a check that refuses shows its page.
class Listados final : public BaseReportes
{
    Q_OBJECT
public:
    Listados(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosListados listados,
             QWidget *parent = nullptr);
    ~Listados() override;

    // "Seleccionar Tabla Principal".
    void cambiaTablaPrincipal();

    void agregaCampo();
    void agregaFormulaCampo();
    void agregaRenglonNuevo();
    void borraCampo();
    void agregaGrupo();
    void agregaFormulaGrupo();
    void borraGrupo();
    void modificaEncabezado(bool pie);
    void agregaParametro();
    void borraParametro();
    void ejecutaReporte(int pantalla) override;

    QListWidget *lbCampos() const { return m_lbCampos; }
    QLineEdit *tituloCampo() const;
    QComboBox *operacionCampo() const;
    QListWidget *lbGrupos() const { return m_lbGrupos; }
    QCheckBox *saltoPagina() const { return m_saltoPagina; }
    QCheckBox *encabezadoGrupo() const { return m_encabezado; }
    QCheckBox *totalizar() const { return m_totalizar; }
    QListWidget *lbGrupoEncabezado() const { return m_lbEncabezado; }
    QListWidget *lbGrupoPie() const { return m_lbPie; }
    QLabel *avisosGrupos() const { return m_avisos; }
    QListWidget *lbParametros() const { return m_lbParametros; }
    QLineEdit *tituloParametro() const { return m_tituloParametro; }
    QLineEdit *valorParametro() const { return m_valorParametro; }
    QPushButton *agregaParametroBtn() const { return m_agregaParametro; }
    QComboBox *formato() const { return m_formato; }
    QComboBox *impresora() const { return m_impresora; }
    QLineEdit *archivo() const { return m_archivo; }
    QLineEdit *plantilla() const { return m_plantilla; }
    QCheckBox *soloTotales() const { return m_soloTotales; }
    QPushButton *tablaPrincipalBtn() const { return m_tablaPrincipal; }

protected:
    void cargaListas() override;
    void grabaControles() override;
    PaginaEditor paginaInicial() const override;
    void showEvent(QShowEvent *event) override;

private:
    void refrescaCampos(int fila);
    void muestraCampo(int fila);
    void refrescaGrupos(int fila);
    void muestraGrupo(int fila);
    void guardaGrupo();
    void refrescaParametros(int fila);
    void muestraParametro(int fila);
    void guardaParametro();
    void cambiaFormato(int formato, bool delUsuario);
    void cargaImpresora();

    ServiciosListados m_listados;
    bool m_cargando = false;

    QListWidget *m_lbCampos;
    PanelCampoListado *m_panelCampo;
    QPushButton *m_borraCampo;

    QListWidget *m_lbGrupos;
    QLineEdit *m_tituloGrupo;
    QLineEdit *m_formulaGrupo;
    QCheckBox *m_saltoPagina;
    QCheckBox *m_encabezado;
    QCheckBox *m_centrado;
    QCheckBox *m_pie;
    QCheckBox *m_totalizar;
    QListWidget *m_lbEncabezado;
    QListWidget *m_lbPie;
    QPushButton *m_modificaEncabezado;
    QPushButton *m_modificaPie;
    QPushButton *m_borraGrupo;
    QPushButton *m_subeGrupo;
    QPushButton *m_bajaGrupo;
    QLabel *m_avisos;

    QListWidget *m_lbParametros;
    QLineEdit *m_tituloParametro;
    QLineEdit *m_valorParametro;
    QPushButton *m_agregaParametro;
    QPushButton *m_borraParametro;
    QGroupBox *m_propiedadesParametro;

    QComboBox *m_formato;
    QComboBox *m_impresora;
    QSpinBox *m_copias;
    QLineEdit *m_paginaInicial;
    QLineEdit *m_paginaFinal;
    QLineEdit *m_plantilla;
    QLabel *m_plantillaLbl;
    QLineEdit *m_archivo;
    QLineEdit *m_separador;
    QLineEdit *m_hoja;
    QSpinBox *m_columna;
    QSpinBox *m_renglon;
    QCheckBox *m_refrescar;
    QCheckBox *m_vertical;
    QCheckBox *m_soloTotales;
    QPushButton *m_disenador;
    QPushButton *m_tablaPrincipal;
};

} // namespace cardo
