/*
 * The platform alone, for tools/peer_compare.sh: what any game on this stack
 * pays before it draws anything of its own. It opens what the game opens, on
 * the same settings (SDL, an OpenGL 3.3 core window, 640 x 480 unless told, with 24-bit
 * depth and stencil, the software renderer's four raster threads and driver
 * thread, an OpenAL context without effect sends), and each frame, on the
 * game's 16 ms beat, clears colour and depth and draws one flat full-screen
 * triangle under the depth test.
 *   bare-platform [SECONDS [WxH]]   (default 10 s, 640x480)
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
#include <epoxy/gl.h>
#include <stdio.h>
#include <stdlib.h>

static GLuint Compile(GLenum kind, const char* text) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, NULL);
  glCompileShader(shader);
  return shader;
}

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? atoi(argv[1]) : 10;
  int width = 640, height = 480;
  if (argc > 2 && (sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
    fprintf(stderr, "bare-platform: the window size must be WxH, like 1280x720\n");
    return 2;
  }
  setenv("LP_NUM_THREADS", "4", 0);
  setenv("mesa_glthread", "true", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    fprintf(stderr, "bare-platform: SDL: %s\n", SDL_GetError());
    return 1;
  }
  ALCdevice* device = alcOpenDevice(NULL);
  const ALCint attributes[] = {ALC_FREQUENCY, 44100, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = device != NULL ? alcCreateContext(device, attributes) : NULL;
  if (context == NULL || !alcMakeContextCurrent(context)) {
    fprintf(stderr, "bare-platform: no OpenAL context\n");
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("bare-platform", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window != NULL ? SDL_GL_CreateContext(window) : NULL;
  if (gl == NULL) {
    fprintf(stderr, "bare-platform: no OpenGL 3.3 window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER,
                                  "#version 330 core\n"
                                  "void main() {\n"
                                  "  vec2 p = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);\n"
                                  "  gl_Position = vec4(p, 0.5, 1.0);\n"
                                  "}\n"));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER,
                                  "#version 330 core\n"
                                  "out vec4 color;\n"
                                  "void main() { color = vec4(0.2, 0.4, 0.6, 1.0); }\n"));
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    // Without its draw the floor would be measured too low.
    fprintf(stderr, "bare-platform: the flat program did not link\n");
    return 1;
  }
  GLuint vertexArray;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glUseProgram(program);
  glEnable(GL_DEPTH_TEST);

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 step = frequency * 16 / 1000;
  Uint64 next = SDL_GetPerformanceCounter();
  const Uint64 end = next + frequency * (Uint64)seconds;
  while (next < end) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) next = end;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
    next += step;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < next) SDL_Delay((Uint32)((next - now) * 1000 / frequency));
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  alcMakeContextCurrent(NULL);
  alcDestroyContext(context);
  alcCloseDevice(device);
  SDL_Quit();
  return 0;
}
