/* The FreeType modules the web build links: the app's fonts are TrueType (the cut DejaVu Sans),
 * drawn anti-aliased with the auto-hinter as on the desktop. The PostScript, CFF, bitmap and
 * SDF modules would only add to the wasm. tools/web/build_deps.sh puts this file in place of
 * FreeType's own list, include/freetype/config/ftmodule.h, before building it. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
