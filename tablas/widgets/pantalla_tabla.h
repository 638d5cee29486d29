#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <QPushButton>
#include <QString>

#include <vector>

namespace cardo {

class VelaClientDataSet;

// What sets one table screen apart from the others: the data set of the lookup-tables module,
// the caption (empty: the data set's lookup name, read at every connect), help context and
// rights index, the columns shown with their captions, and whether the shell's search is offered.
struct ConfigPantallaTabla final
{
    const char *dataSet = "";
    const char *caption = "";
    int ayuda = 0;
    int derecho = 0;
    std::vector<std::pair<const char *, const char *>> columnas;
    bool buscar = true;
    // The search by the integer code of the numeric tables.
    bool buscaEntero = false;
    // The column grouping of the risk grades and municipalities.
    bool agrupa = false;
    // The data set of another module by its name; nullptr: the lookup-tables module's.
    VelaClientDataSet *(*fuente)(const QString &dataSet) = nullptr;
    // Every connect fetches the data set again.
    bool refrescaAlConectar = false;
};

// The read-only grid screen of one table of the lookup-tables module: code tables (a code, a
// description, English, number and text) and the dated and special tables alike. Add and modify
// open the table's edit dialog through the data module; delete asks, deletes and saves.
class PantallaTabla final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit PantallaTabla(const ConfigPantallaTabla &config, QWidget *parent = nullptr);
    const ConfigPantallaTabla &config() const { return m_config; }
    VelaClientDataSet *tabla() const;
    void doLookup() override;
    // "Fijar Prioridad" of the savings and loan type screens; nullptr on the others.
    QPushButton *fijarPrioridad() const { return m_fijarPrioridad; }
    // "Estado:" of the municipalities screen, which shows the municipalities of one state
    // (initially the company's); nullptr on the others.
    class VelaKeyLookup *estado() const { return m_estado; }

    // The screens of the code tables and of the dated and special tables, by data set name.
    static const std::vector<ConfigPantallaTabla> &configuraciones();
    static const ConfigPantallaTabla *configuracion(const QString &dataSet);

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    ConfigPantallaTabla m_config;
    bool m_sumatoria = false;
    QPushButton *m_fijarPrioridad = nullptr;
    VelaKeyLookup *m_estado = nullptr;
    void filtraEstado();
};

} // namespace cardo
