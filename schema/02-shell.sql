-- Shell: rights, menu items, applicable pairs, levels, level grants and users.

-- The nine rights; ids are fixed (1..9), not generated.
CREATE TABLE qosymhakakses (
  IdMHakAkses  INT          NOT NULL,
  KdMHakAkses  VARCHAR(50)  NOT NULL DEFAULT '',
  NmMHakAkses  VARCHAR(50)  NOT NULL DEFAULT '',
  OrderBy      INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (IdMHakAkses)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Keyed by the menu number of the main window's action, not generated.
CREATE TABLE qosymmenuitem (
  IdMMenuItem  INT           NOT NULL,
  KdMMenuItem  VARCHAR(50)   NOT NULL DEFAULT '',
  NmMMenuItem  VARCHAR(100)  NOT NULL DEFAULT '',
  MenuGroup    INT           NOT NULL DEFAULT 0,
  OrderBy      INT           NOT NULL DEFAULT 0,
  IsShow       TINYINT(1)    NOT NULL DEFAULT 0,
  PRIMARY KEY (IdMMenuItem),
  KEY IX_qosymmenuitem_Group (MenuGroup, OrderBy)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Rights that apply to each menu item; grants refer to the pair, never to IdMMenu.
CREATE TABLE qoSYMMenu (
  IdMMenu      INT NOT NULL AUTO_INCREMENT,
  IdMMenuItem  INT NOT NULL DEFAULT 0,
  IdMHakAkses  INT NOT NULL DEFAULT 0,
  PRIMARY KEY (IdMMenu),
  UNIQUE KEY UX_qoSYMMenu_Pair (IdMMenuItem, IdMHakAkses),
  KEY IX_qoSYMMenu_HakAkses (IdMHakAkses)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoSYMLevel (
  IdMLevel       INT           NOT NULL AUTO_INCREMENT,
  KdMLevel       VARCHAR(100)  NOT NULL DEFAULT '',
  NmMLevel       VARCHAR(100)  NOT NULL DEFAULT '',
  OrderBy        INT           NOT NULL DEFAULT 0,
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Aktif          TINYINT(1)    NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)  NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  AS (IF(Hapus = 0, KdMLevel, NULL)) PERSISTENT,
  PRIMARY KEY (IdMLevel),
  UNIQUE KEY UX_qoSYMLevel_KdLive (KdLive),
  KEY IX_qoSYMLevel_Kode (KdMLevel, Hapus),
  KEY IX_qoSYMLevel_Hapus (Hapus)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Grants of a level; a level's grants are replaced whole when the level is saved.
CREATE TABLE qoSYTLevelManager (
  IdTLevelManager  INT NOT NULL AUTO_INCREMENT,
  IdMLevel         INT NOT NULL DEFAULT 0,
  IdMMenuItem      INT NOT NULL DEFAULT 0,
  IdMHakAkses      INT NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTLevelManager),
  UNIQUE KEY UX_qoSYTLevelManager_Grant (IdMLevel, IdMMenuItem, IdMHakAkses),
  KEY IX_qoSYTLevelManager_Pair (IdMMenuItem, IdMHakAkses)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- KdMUser compares case-sensitively (binary collation). Pwd holds an Argon2id hash string.
-- KdLive, here and in qoSYMLevel, is the code of a live row (NULL once deleted): its unique key
-- keeps a code on one live row at a time.
CREATE TABLE qoSYMUser (
  IdMUser        INT           NOT NULL AUTO_INCREMENT,
  KdMUser        VARCHAR(100)  CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  NmMUser        VARCHAR(100)  NOT NULL DEFAULT '',
  Pwd            VARCHAR(255)  NOT NULL DEFAULT '',
  IdMLevel       INT           NOT NULL DEFAULT 0,
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Aktif          TINYINT(1)    NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)  NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  CHARACTER SET utf8mb4 COLLATE utf8mb4_bin AS (IF(Hapus = 0, KdMUser, NULL)) PERSISTENT,
  PRIMARY KEY (IdMUser),
  UNIQUE KEY UX_qoSYMUser_KdLive (KdLive),
  KEY IX_qoSYMUser_Kode (KdMUser, Hapus),
  KEY IX_qoSYMUser_Level (IdMLevel),
  KEY IX_qoSYMUser_Hapus (Hapus)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
