#pragma once

#include "foundation/ole_variant.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QBarCategoryAxis;
class QValueAxis;
class QChart;
class QChartView;
class QComboBox;
class QGraphicsSimpleTextItem;
class QLabel;
class QScrollBar;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

class CampoOpciones;
class ClientDataSet;
class Field;
class GrupoOpciones;
class ReporteGrafica;

enum class TipoGrafica : quint8 { tgBarraVertical, tgBarraHorizontal, tgPie, tgLinea, tgArea, tgPuntos };

// The point labels of the "Mostrar Etiquetas" choices, by position.
enum class EstiloEtiqueta : quint8 {
    Oculta,
    Valor,
    Porcentaje,
    DescripcionPorcentaje,
    DescripcionValor,
    Leyenda,
    PorcentajeTotal,
    DescripcionPorcentajeTotal,
};
EstiloEtiqueta estiloDeEtiquetas(int indice);
// The text of a point's label: the value and the label column's text, its share of its series'
// page and of the series' whole filtered total (both 0 to 100), the series title.
QString textoEtiqueta(EstiloEtiqueta estilo, double valor, const QString &descripcion, double porcentaje,
                      double porcentajeTotal, const QString &serie);

// A field item is charted when it is numeric, totalled or printed (not "no operation") and, unless
// the result holds only totals, not a constant. Its value column must be in the result.
bool esGraficable(const CampoOpciones &item, bool soloTotales);
// Points shown per page: 30 points shared by the series shown, never more than the rows and
// never fewer than one.
int puntosPorPagina(int series, int renglones);
// The last page's scroll position: ceil(rows / points) - 1, never below 0.
int ultimaPosicionScroll(int renglones, int puntos);

// A data set filter that keeps the rows whose columns hold these values: "COL = 'value'" joined
// with AND, quotes doubled, dates written as the filter reads them; a null or empty value keeps
// the rows where the column is empty. Columns that the data set lacks are left out.
QString filtroValoresGrafica(const ClientDataSet &dataSet, const QStringList &columnas,
                             const std::vector<OleVariant> &valores);

// The chart of a listing's result: the charted columns as series (bars, horizontal bars, pie,
// lines, areas or points), paged through the rows, one column or all, the label column to choose
// and, when the listing has groups, a tree of them whose nodes filter the rows. It prints the
// chart through the chart template. The data set's filter belongs to the window while it shows.
class Grafica final : public QDialog
{
    Q_OBJECT
public:
    explicit Grafica(QWidget *parent = nullptr);
    ~Grafica() override;

    // Keeps the lists (not owned) and the data set (not owned); the caption becomes "Gráfica: "
    // and the name with its line breaks as blanks.
    bool prepara(const QString &titulo, const QString &nombre, bool soloTotales, ClientDataSet *dataSet,
                 QList<CampoOpciones *> campos, QList<GrupoOpciones *> grupos);
    // Raises "No Hay Ninguna Columna para Graficar" when no column can be charted; else builds the
    // chart and shows the window modally; afterwards the data set's filter is cleared.
    bool generaGrafica();
    // What generaGrafica does in place of the modal loop (tests look at the window instead).
    static void setMuestra(std::function<void(Grafica &)> muestra);

    // Builds the chart from the kept lists (the group rows again when asked).
    void construye(bool reconstruyeGrupos);
    void setReporte(std::shared_ptr<ReporteGrafica> reporte);

    // The commands, as the tool bar gives them.
    void cambiaTipo(TipoGrafica tipo);
    void seleccionaCampo(int indice);       // "Campos": 0 is "Todos" when it is there
    void seleccionaDescripcion(int indice); // "Descripciones"
    void seleccionaEtiquetas(int indice);   // "Mostrar Etiquetas"
    void set3D(bool on);
    void acercar();
    void alejar();
    void irAPagina(int posicion); // the scroll bar's position, from 0
    void seleccionaNodo(QTreeWidgetItem *nodo);
    // "Gráfica Actual" (one page) and "Todas las Gráficas" (every page, or every group).
    void imprime(bool varias, bool esPreview = false);

    // What is shown, for the printing and for tests.
    TipoGrafica tipo() const { return m_tipo; }
    int puntosPorPagina() const { return m_maxPoints; }
    int posicion() const;
    int maximoScroll() const;
    bool scrollHabilitado() const;
    int columnCount() const { return m_columnCount; }
    QStringList titulosSeries() const;                 // the series shown, in order
    QStringList etiquetasPagina() const;               // the labels of the points shown
    std::vector<double> valoresSerie(int serie) const; // series shown, points of the page
    QString tituloGrafica() const;
    QString pie() const;             // the label column's caption
    QString mensajeSinDatos() const; // empty while hidden
    QTreeWidget *arbol() const { return m_arbol; }
    QComboBox *comboCampos() const { return m_campos; }
    QComboBox *comboDescripciones() const { return m_descripciones; }
    QComboBox *comboEtiquetas() const { return m_etiquetas; }
    QAction *accionAcercar() const { return m_acercar; }
    QAction *accionAlejar() const { return m_alejar; }
    QChart *chart() const { return m_chart; }
    ClientDataSet *dataSet() const { return m_dataSet; }
    QStringList textosEtiquetas() const; // the point labels drawn

    // The chart of the page drawn into a picture of that size (for printing); the screen chart is
    // left as it was.
    QImage imagen(QSize tamano);
    // The group rows' filters and title lines (one per group row), for printing every group.
    struct FilaGrupo final
    {
        std::vector<OleVariant> valores;
        QStringList claves;
        QStringList descripciones;
        QStringList descripciones2;
    };
    const std::vector<FilaGrupo> &filasGrupo() const { return m_filas; }
    QStringList columnasGrupo() const { return m_columnasGrupo; }
    bool tieneArbol() const;
    void aplicaFiltro(const QString &filtro);
    void setTitulo(const QString &titulo);
    void setPuntos(int puntos);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Serie final
    {
        QString titulo;
        QString columna;
        const Field *campo = nullptr; // while the data set stays open
        bool activa = true;
    };

    void creaSeries();
    void llenaCombos(TipoGrafica tipo);
    void construyeGrupos();
    void construyeArbol();
    void muestraTodas();
    void muestraSerie(int n);
    void ajustaPaginas(int series);
    void ajustaScroll();
    bool tieneDatos(int serie) const;
    void dibuja();
    void colocaEtiquetas();
    double valor(int serie, int renglon) const;
    QString descripcion(int renglon) const;
    void actualizaBotones();

    QList<CampoOpciones *> m_itemsCampos;
    QList<GrupoOpciones *> m_itemsGrupos;
    ClientDataSet *m_dataSet = nullptr;
    std::shared_ptr<ReporteGrafica> m_reporte;
    QString m_nombre;
    QString m_xSeries;
    QString m_menuDescripcion;
    QString m_titulo;
    std::vector<Serie> m_series;
    std::vector<int> m_tagsCampos;
    std::vector<int> m_tagsDesc;
    std::vector<FilaGrupo> m_filas;
    QStringList m_columnasGrupo;
    int m_groupCount = 0;
    int m_columnCount = 0;
    int m_maxPoints = 1;
    int m_lastSeries = 0;
    int m_descIndex = 0;
    int m_pagina = 0;
    bool m_agregaDesc = false;
    bool m_soloTotales = false;
    bool m_puedeGraficar = false;
    bool m_3d = false;
    bool m_arbolVisible = false;
    EstiloEtiqueta m_estilo = EstiloEtiqueta::Oculta;
    TipoGrafica m_tipo = TipoGrafica::tgBarraVertical;

    QTreeWidget *m_arbol;
    QSplitter *m_splitter;
    QChart *m_chart;
    QChartView *m_vista;
    QBarCategoryAxis *m_ejeCategorias;
    QValueAxis *m_ejeValores;
    QBarCategoryAxis *m_ejeCategoriasH;
    QValueAxis *m_ejeValoresH;
    QScrollBar *m_scroll;
    QLabel *m_noGraficar;
    QComboBox *m_campos;
    QComboBox *m_descripciones;
    QComboBox *m_etiquetas;
    QAction *m_acercar;
    QAction *m_alejar;
    QAction *m_accion3D;
    std::vector<QGraphicsSimpleTextItem *> m_textos;
    struct Ancla final
    {
        int serie;
        int punto;
        double valor;
        QString texto;
    };
    std::vector<Ancla> m_anclas;
};

// The chart a list preview opens with its "Gráfica" button: the listing sets it before it
// previews, and the preview takes it.
void preparaGraficaPreview(std::function<void(QWidget *padre)> abre);
std::function<void(QWidget *padre)> tomaGraficaPreview();

} // namespace cardo
