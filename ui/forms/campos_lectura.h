#pragma once

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace cardo {

class DataSource;
class VelaDBTextBox;

// A page of read-only field texts over the source, in columns of label and value, top-aligned:
// the panels of the capture and query screens. ajusta, when given, sets up each value box (its
// alignment, a memo's display) with the field's name.
QWidget *creaCamposLectura(DataSource *fuente,
                           const std::vector<std::pair<const char *, const char *>> &campos, int columnas,
                           QWidget *parent,
                           const std::function<void(VelaDBTextBox &texto, const char *campo)> &ajusta = {});

} // namespace cardo
