# The mouse platform game's images, sounds and stages, made into its working folder at build time.
# Included wherever they are needed (the game, its tests); the first include makes the target
# pomeli_assets, later ones only set pomeli_ASSETS_TARGET and pomeli_ASSET_RESOURCE_DIR again.
ardek_add_assets(NAME pomeli
                 SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/pomeli
                 OUTPUT_DIR ${ARDEK_RUN_DIR}/pomeli)
