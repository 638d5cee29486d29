#pragma once

#include "ui/forms/base_consulta.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;

namespace cardo {

class DmReportes;
class VelaGrid;

// What the report explorer asks of the rest of the program.
struct ServiciosExplorador final
{
    // The report classifications (name and code) and the group's rights mask on one.
    std::function<QList<std::pair<QString, int>>()> clasificaciones;
    std::function<int(int clasifi)> derechosClasifi;
    // The logged-in user and the supervisors' program.
    std::function<int()> usuario;
    std::function<bool()> modoSuper;
    // The new-report wizard; unset: none.
    std::function<void()> altaReporte;
    // The open dialog of definition files (several may be chosen); true with the files.
    std::function<bool(const QString &carpeta, QStringList &archivos)> escogeArchivosImportar;
    // The folder where exports and imports start when none was used yet.
    std::function<QString()> carpetaDefault;
};

// "Explorador de Reportes": the company's report catalogue in three tabs over one grid, each with
// its filter ("Reportes", the user's "Favoritos" and "Suscripciones"), a search by name, code
// prefix, classification or main table, and the rights of each report's classification for every
// action. Reports are created, opened, printed, deleted, added to the favourites, exported to and
// imported from definition files, and the grid exported to a spreadsheet.
class Reportes final : public BaseConsulta
{
    Q_OBJECT
public:
    enum Pestania { tabReportes = 0, tabFavoritos = 1, tabSuscripciones = 2 };
    enum Busqueda { buNombre = 0, buCodigo = 1, buClasificacion = 2, buTabla = 3 };
    static constexpr int kDerecho = 130;

    Reportes(DmReportes &dm, ServiciosExplorador servicios, QWidget *parent = nullptr);
    ~Reportes() override;

    static QString clase() { return QStringLiteral("Reportes"); }

    QTabBar *pestanias() const { return m_tabs; }
    VelaGrid *grid() const { return m_grid; }
    QLineEdit *busca() const { return m_busca; }
    QToolButton *buscaBtn() const { return m_buscaBtn; }
    QComboBox *tipoBusqueda() const { return m_tipoBusqueda; }
    QPushButton *importarBtn() const { return m_importar; }
    QPushButton *exportarBtn() const { return m_exportar; }
    QPushButton *favoritosBtn() const { return m_favoritos; }

    // Shows the catalogue as the report data module holds it: the grid's columns and the first
    // tab (the favourites when there are any).
    void muestraCatalogo();
    void muestraPestania(int pestania);
    void setSeleccionMultiple(bool on);
    // The filter of the active tab and the search, as the data set applies it.
    QString filtroActivo() const;
    void aplicaFiltros();
    void agregaFavoritos();
    void exportaDefiniciones();
    void importaDefiniciones();
    // The rights mask of the classification of the focused report.
    int derechosReporte() const;
    // The same for the data set's current row.
    int derechosFilaActual() const;
    // The file name that a report's name gives.
    static QString nombreArchivo(const QString &nombre);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override {}
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void imprimir() override;
    void exportar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;

private:
    // The catalogue rows selected in the grid, in selection order (the focused row when none).
    QList<int> filasSeleccionadas() const;
    bool posiciona(int fila) const;
    void seleccionaFila(int fila);
    void ajustaBotones();
    bool tieneDerecho(int bit) const;
    QString carpetaInicial() const;

    DmReportes &m_dm;
    ServiciosExplorador m_servicios;
    QTabBar *m_tabs;
    VelaGrid *m_grid;
    QLineEdit *m_busca;
    QToolButton *m_buscaBtn;
    QComboBox *m_tipoBusqueda;
    QPushButton *m_importar;
    QPushButton *m_exportar;
    QPushButton *m_favoritos;
    QAction *m_seleccion = nullptr;
    QString m_carpeta;
};

} // namespace cardo
