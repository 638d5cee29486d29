-- The settings of a user's own navigation tree: whether the standard navigation is shown beside
-- it ("S"/"N") and the node that is selected when the tree is shown (0: none chosen).

ALTER TABLE USUARIO ADD COLUMN US_ARBOL CHAR(1) DEFAULT 'N';
ALTER TABLE USUARIO ADD COLUMN US_FORMA INTEGER DEFAULT 0;
