-- Report data dictionary: a group's mask on an entity is its own column, RE_DERECHO, as the rights
-- editor's store of entities names it (RA_DERECHO stays the classifications' mask).

ALTER TABLE R_ACC_ENT RENAME COLUMN RA_DERECHO TO RE_DERECHO;
